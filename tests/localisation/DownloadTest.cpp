/*
 * Drives web loading of string tables through an in-memory downloader, so no network is used and a
 * transfer ends at the moment the test picks. A test starts a load on the manager, checks the
 * recorded URLs, calls Finish and then steps the world, after which the outcome can be read from
 * the manager. The map and the transfer share one State object, which Finish writes and the
 * transfer reads.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalisationFixture.h"

namespace jelly {
namespace {

// Transfers that finish when the test says so.
class FakeDownloader final : public Downloader {
 public:
  // A finished transfer whose body is still nullopt stands for a failed download.
  struct State {
    bool done = false;
    std::optional<std::string> body;
  };

  class FakeTransfer final : public Transfer {
   public:
    explicit FakeTransfer(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool done() const override { return state_->done; }
    std::optional<std::string> body() const override { return state_->body; }

   private:
    std::shared_ptr<State> state_;
  };

  std::unique_ptr<Transfer> Fetch(const std::string& url) override {
    urls.push_back(url);
    // Binds to the map slot, so a second Fetch of the same URL puts a fresh, unfinished State
    // there. An older transfer keeps its previous State alive through its own pointer, and Finish
    // no longer reaches it.
    auto& state = states[url];
    state = std::make_shared<State>();
    return std::make_unique<FakeTransfer>(state);
  }

  // Takes effect in the manager only once the world steps. The at() calls throw for a URL that was
  // never fetched, so a mistyped address fails the test instead of adding an entry.
  void Finish(const std::string& url, std::optional<std::string> body) {
    states.at(url)->body = std::move(body);
    states.at(url)->done = true;
  }

  std::vector<std::string> urls;
  std::map<std::string, std::shared_ptr<State>> states;
};

constexpr const char* kBase = "https://tables.example.org/lang";

class DownloadTest : public test::LocalisationTest {
 protected:
  DownloadTest() { settings.SetString(LanguageManager::kBaseLocationSetting, kBase); }

  // Sets the downloader before any step, because the first step already starts a download.
  LanguageManager& AddWebManager() {
    LanguageManager& manager = AddManager(false);
    manager.downloader = &downloader;
    return manager;
  }

  FakeDownloader downloader;
};

// The device asks for Spanish, yet the single request is for ENG.xml: a web start does not follow
// the device.
TEST_F(DownloadTest, FirstStartDownloadsEnglishAndReadsItAsATable) {
  device.SetLanguage("es");
  LanguageManager& manager = AddWebManager();
  Steps(1);
  ASSERT_EQ(downloader.urls, std::vector<std::string>{std::string(kBase) + "/ENG.xml"});
  EXPECT_FALSE(manager.opened);
  EXPECT_EQ(manager.CurrentLanguage, "");

  downloader.Finish(downloader.urls[0], "<t><English><s name=\"HELLO\">Hi web</s></English></t>");
  Steps(1);
  ASSERT_NE(manager.langReader, nullptr);
  EXPECT_TRUE(manager.opened);
  EXPECT_EQ(manager.CurrentLanguage, "English");
  EXPECT_EQ(manager.getString("HELLO"), "Hi web");
}

TEST_F(DownloadTest, EachLanguageFetchesItsOwnTable) {
  LanguageManager& manager = AddWebManager();
  // No step runs in this test, so both requests come from the calls themselves and no start-up
  // download joins the list.
  manager.SelectLanguage("Espanol", false);
  manager.SelectLanguage("Catala", false);
  EXPECT_EQ(downloader.urls, (std::vector<std::string>{std::string(kBase) + "/ESP.xml",
                                                       std::string(kBase) + "/CAT.xml"}));
}

TEST_F(DownloadTest, ALaterChoiceSupersedesAPendingDownload) {
  LanguageManager& manager = AddWebManager();
  Steps(1);  // starts the English download
  manager.OpenWebXML("Espanol");
  manager.OpenLocalXML("Catala");
  ASSERT_EQ(downloader.urls.size(), 2u);
  // Both web transfers finish after the local Catala table is in. If the manager still followed
  // either one, the two steps would let it replace that table.
  downloader.Finish(downloader.urls[0], "<t><English><s name=\"HELLO\">Hi web</s></English></t>");
  downloader.Finish(downloader.urls[1], "<t><Espanol><s name=\"HELLO\">Hola web</s></Espanol></t>");
  Steps(2);
  EXPECT_EQ(manager.CurrentLanguage, "Catala");
  EXPECT_EQ(manager.getString("HELLO"), "Bon dia");
}

TEST_F(DownloadTest, BadDownloadsInstallNothing) {
  // The filler alone has the full permitted length and the tags push the total over it. The XML is
  // well formed, so size is the only reason to refuse it.
  const std::string oversized = "<t><English><s name=\"A\">" +
                                std::string(LanguageManager::kMaxDownloadBytes, 'x') +
                                "</s></English></t>";
  for (const std::optional<std::string>& body :
       {std::optional<std::string>(), std::optional<std::string>("<t><English>"),
        std::optional<std::string>(oversized)}) {
    LanguageManager& manager = AddWebManager();
    manager.OpenWebXML("English");
    // Read before any step, so the last URL is the request just made.
    downloader.Finish(downloader.urls.back(), body);
    Steps(1);
    EXPECT_EQ(manager.langReader, nullptr);
    EXPECT_FALSE(manager.opened);
    // Clears the way for the next pass, since a second manager in the same world removes itself.
    world.DestroyImmediate(manager.gameObject());
  }
}

TEST_F(DownloadTest, OnlyHttpsLocationsAreUsed) {
  LanguageManager& manager = AddWebManager();
  for (const char* base : {"", "http://tables.example.org", "file:///etc", "https://",
                           "https://a.example/x?y=", "https://a.example/\nx"}) {
    settings.SetString(LanguageManager::kBaseLocationSetting, base);
    manager.OpenWebXML("English");
  }
  EXPECT_TRUE(downloader.urls.empty());
  // One matching line satisfies this for the whole loop; the empty URL list is what covers each
  // location.
  EXPECT_TRUE(test::Mentions(world.log(), LogLevel::Error, "is not an https address"));
}

TEST_F(DownloadTest, WithoutADownloaderTheWebPathFailsLogged) {
  LanguageManager& manager = AddManager(false);
  Steps(1);
  EXPECT_EQ(manager.langReader, nullptr);
  EXPECT_TRUE(test::Mentions(world.log(), LogLevel::Error, "No downloader"));
}

}  // namespace
}  // namespace jelly
