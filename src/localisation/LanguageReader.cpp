/*
 * Turns one language's section of an XML string table into a key-to-text map and answers lookups
 * from it. SetLocalLanguage derives a resource name from the language, reads that resource and
 * hands its text to Parse, which empties the map before reading and raises `update` only after the
 * whole section went in. A load that does not end in Loaded therefore leaves an empty map and a
 * lowered flag, and getString logs each key it cannot find.
 */
#include "localisation/LanguageReader.h"

#include <pugixml.hpp>

namespace jelly {

namespace {

// Collects the text and CDATA nodes below an entry, in document order. The walk is iterative,
// so deeply nested input cannot exhaust the stack.
class TextCollector final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    // Nested elements add only the text inside them, so an entry holding "Go ", a bold element
    // with "up" and then "!" yields "Go up!".
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      text += node.value();
    }
    return true;
  }

  std::string text;
};

std::string TextContent(pugi::xml_node entry) {
  TextCollector collector;
  entry.traverse(collector);
  // A member of a local is not moved implicitly, so without std::move the text would be copied.
  return std::move(collector.text);
}

}  // namespace

std::string_view LanguageReader::TableLanguage(std::string_view language) {
  return language == "Espanol" || language == "Catala" ? language : "English";
}

std::string_view LanguageReader::TableCode(std::string_view language) {
  const std::string_view table = TableLanguage(language);
  return table == "Espanol" ? "ESP" : table == "Catala" ? "CAT" : "ENG";
}

std::string LanguageReader::ResourceOf(std::string_view language) {
  return "Lang/" + std::string(TableCode(language));
}

LanguageReader::Result LanguageReader::SetLocalLanguage(std::string_view language,
                                                        const Resources& resources) {
  const std::string resource = ResourceOf(language);
  const auto document = resources.ReadText(resource, ".xml", log_);
  if (!document) {
    // Parse is not reached on this path, so the previous table is dropped here and no stale text
    // survives the failed read.
    XML_Strings.clear();
    update = false;
    return Result::Invalid;
  }
  const Result result = Parse(*document, language);
  if (result == Result::Invalid) {
    log_.Error("The string table " + resource + " cannot be used");
  }
  return result;
}

LanguageReader::Result LanguageReader::Parse(std::string_view document, std::string_view language) {
  XML_Strings.clear();
  update = false;

  pugi::xml_document xml;
  const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
  if (!parsed) {
    log_.Error(std::string("The string table is not valid XML: ") + parsed.description() +
               " at offset " + std::to_string(parsed.offset));
    return Result::Invalid;
  }

  // child() needs a null-terminated string, which a string_view does not promise.
  const std::string languageName(language);
  const pugi::xml_node table = xml.document_element().child(languageName.c_str());
  if (!table) {
    log_.Error("The specified language does not exist: " + languageName);
    return Result::NoSuchLanguage;
  }

  for (const pugi::xml_node& entry : table.children()) {
    if (entry.type() != pugi::node_element) {
      continue;
    }
    const pugi::xml_attribute key = entry.attribute("name");
    if (!key) {
      log_.Warning(std::string("A string table entry <") + entry.name() +
                   "> has no \"name\" attribute and is skipped");
      continue;
    }
    // emplace refuses a key already present; the entries gathered so far are then dropped too, so
    // no half-read table can be looked up.
    if (!XML_Strings.emplace(key.value(), TextContent(entry)).second) {
      log_.Error(std::string("The string table repeats the key ") + key.value());
      XML_Strings.clear();
      return Result::Invalid;
    }
  }
  update = true;
  return Result::Loaded;
}

std::string LanguageReader::getString(std::string_view name) const {
  if (const auto it = XML_Strings.find(std::string(name)); it != XML_Strings.end()) {
    return it->second;
  }
  log_.Error(std::string(kMissingStringMessage) + std::string(name));
  return {};
}

}  // namespace jelly
