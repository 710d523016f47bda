#include "localisation/LanguageManager.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "localisation/Resources.h"
#include "platform/DeviceInfo.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"

namespace jelly {

namespace {

// Only an https folder may serve tables, and nothing in it may break the address apart.
bool IsSafeBaseLocation(std::string_view base) {
  constexpr std::string_view kScheme = "https://";
  return base.size() > kScheme.size() && base.substr(0, kScheme.size()) == kScheme &&
         std::none_of(base.begin(), base.end(), [](char c) {
           const auto u = static_cast<unsigned char>(c);
           return std::iscntrl(u) || std::isspace(u) || c == '?' || c == '#';
         });
}

}  // namespace

LanguageManager* LanguageManager::Find(World& world) {
  if (const auto* registry = world.context().TryGet<Registry>();
      registry != nullptr && registry->instance != nullptr) {
    return registry->instance;
  }
  GameObject* tagged = world.FindWithTag(kTag);
  return tagged == nullptr ? nullptr : tagged->GetComponent<LanguageManager>();
}

LanguageManager& LanguageManager::Choose(World& world, std::string_view language) {
  LanguageManager* manager = Find(world);
  if (manager == nullptr) {
    manager = &world.CreateObject("LanguageManager").AddComponent<LanguageManager>();
  }
  // Stored too, so the manager's own start keeps it.
  manager->SaveLanguage(language);
  manager->OpenLocalXML(language);
  return *manager;
}

std::optional<std::string_view> LanguageManager::LanguageOfDevice(std::string_view isoCode) {
  if (isoCode == "ca") {
    return availableLanguages[static_cast<int>(Languages::Catala)];
  }
  if (isoCode == "en") {
    return availableLanguages[static_cast<int>(Languages::English)];
  }
  if (isoCode == "es") {
    return availableLanguages[static_cast<int>(Languages::Espanol)];
  }
  return std::nullopt;
}

void LanguageManager::Awake() {
  auto& registry = world().context().Get<Registry>();
  if (registry.instance != nullptr && registry.instance != this) {
    // A second manager came with a scene: it takes no part and goes away at the next frame
    // (removing it from inside its own creation would pull it from under the caller).
    SetEnabled(false);
    StartRoutine(RemoveDuplicate());
    return;
  }
  registry.instance = this;
  gameObject().SetTag(std::string(kTag));
}

void LanguageManager::Start() {
  Settings* stored = settings();
  if (stored != nullptr && stored->HasKey(kLanguageSetting)) {
    OpenLocalXML(stored->GetString(kLanguageSetting));
    return;
  }
  if (!isLocal) {
    OpenWebXML(availableLanguages[static_cast<int>(Languages::English)]);
    return;
  }
  // Any other device language loads nothing: texts keep what they were authored with until
  // the player picks a flag. A device that names no language at all (a desktop in the C locale)
  // reads English, the language its own messages are in.
  const auto* services = world().context().TryGet<PlatformServices>();
  if (services != nullptr && services->device != nullptr) {
    const std::string device = services->device->language();
    if (const auto language = LanguageOfDevice(device.empty() ? "en" : device)) {
      OpenLocalXML(*language);
      return;
    }
  }
  // The texts the code puts together (a challenge's sentence, a banner) have nothing authored
  // to keep: until a table is chosen they read the English one, as the authored texts are.
  auto reader = std::make_unique<LanguageReader>(world().log());
  if (reader->SetLocalLanguage(
          LanguageReader::TableLanguage(availableLanguages[static_cast<int>(Languages::English)]),
          world().context().Get<Resources>()) != LanguageReader::Result::Invalid) {
    authoredReader_ = std::move(reader);
  }
}

void LanguageManager::OnDestroy() {
  if (auto* registry = world().context().TryGet<Registry>();
      registry != nullptr && registry->instance == this) {
    registry->instance = nullptr;
  }
}

void LanguageManager::OpenLocalXML(std::string_view Language) {
  ClearTable();
  auto reader = std::make_unique<LanguageReader>(world().log());
  if (reader->SetLocalLanguage(LanguageReader::TableLanguage(Language),
                               world().context().Get<Resources>()) ==
      LanguageReader::Result::Invalid) {
    return;
  }
  Install(std::move(reader), Language);
}

void LanguageManager::SelectLanguage(std::string_view Language, bool local) {
  if (Language == CurrentLanguage) {
    return;
  }
  if (local) {
    OpenLocalXML(Language);
  } else {
    OpenWebXML(Language);
  }
}

void LanguageManager::SaveLanguage(int language) {
  if (language < 0 || language >= numAvailableLanguages) {
    world().log().Error("There is no language number " + std::to_string(language));
    return;
  }
  SaveLanguage(availableLanguages[static_cast<std::size_t>(language)]);
}

void LanguageManager::SaveLanguage(std::string_view Language) {
  if (Settings* stored = settings()) {
    stored->SetString(kLanguageSetting, Language);
  } else {
    world().log().Error("No settings to store the language " + std::string(Language) + " in");
  }
}

void LanguageManager::OpenWebXML(std::string_view Language) {
  ClearTable();
  Log& log = world().log();
  const Settings* stored = settings();
  const std::string base =
      stored == nullptr ? std::string() : stored->GetString(kBaseLocationSetting);
  if (downloader == nullptr) {
    log.Error("No downloader, so the string table for " + std::string(Language) +
              " cannot be fetched");
    return;
  }
  if (!IsSafeBaseLocation(base)) {
    log.Error("The string table location \"" + base + "\" is not an https address");
    return;
  }
  const std::string url = base + (base.back() == '/' ? "" : "/") +
                          std::string(LanguageReader::TableCode(Language)) + ".xml";
  downloadRoutine_ = StartRoutine(AwaitDownload(std::string(Language), downloader->Fetch(url)));
}

std::string LanguageManager::getString(std::string_view key) const {
  if (langReader) {
    return langReader->getString(key);
  }
  if (authoredReader_) {
    return authoredReader_->getString(key);
  }
  world().log().Error(std::string(kMissingStringMessage) + std::string(key));
  return {};
}

Settings* LanguageManager::settings() const {
  const auto* services = world().context().TryGet<PlatformServices>();
  return services == nullptr ? nullptr : services->settings;
}

void LanguageManager::ClearTable() {
  // A download still running would otherwise replace the table chosen after it.
  StopRoutine(downloadRoutine_);
  langReader.reset();
  authoredReader_.reset();
  opened = false;
  CurrentLanguage.clear();
}

void LanguageManager::Install(std::unique_ptr<LanguageReader> reader, std::string_view Language) {
  CurrentLanguage = std::string(Language);
  langReader = std::move(reader);
  opened = true;
  // One lowering per load: an older timer would cut the new table's refresh short.
  StopRoutine(resetRoutine_);
  resetRoutine_ = StartRoutine(ResetUpdateState());
}

Routine LanguageManager::ResetUpdateState() {
  co_await WaitSeconds{0.01f};
  if (langReader) {
    langReader->update = false;
  }
}

Routine LanguageManager::AwaitDownload(std::string Language,
                                       std::unique_ptr<Downloader::Transfer> transfer) {
  if (!transfer) {
    world().log().Error("The download of the string table for " + Language + " did not start");
    co_return;
  }
  // A named function rather than a lambda: a lambda's type has no linkage, which GCC refuses
  // inside a coroutine's frame when the file is compiled in a batch with others.
  WaitUntil downloaded{std::bind_front(&Downloader::Transfer::done, transfer.get())};
  co_await std::move(downloaded);
  const std::optional<std::string> body = transfer->body();
  if (!body || body->size() > kMaxDownloadBytes) {
    world().log().Error("The downloaded string table for " + Language +
                        (body ? " is too large" : " could not be fetched"));
    co_return;
  }
  // The download is read as a table and nothing else.
  auto reader = std::make_unique<LanguageReader>(world().log());
  if (reader->Parse(*body, LanguageReader::TableLanguage(Language)) ==
      LanguageReader::Result::Invalid) {
    co_return;
  }
  Install(std::move(reader), Language);
}

Routine LanguageManager::RemoveDuplicate() {
  co_await NextFrame{};
  world().Destroy(gameObject());
}

}  // namespace jelly
