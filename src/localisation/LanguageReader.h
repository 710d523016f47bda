#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Log.h"
#include "localisation/Resources.h"

namespace jelly {

// One loaded string table: key → text for one language.
//
// A table is an XML document whose root element (any name) holds one element per language,
// named "English", "Catala" or "Espanol". Each child element of the language element is an
// entry: attribute "name" is the key, its whole text content the value. Keys are case
// sensitive; a key given twice makes the table unusable.
class LanguageReader {
 public:
  // How a load ended.
  enum class Result {
    Loaded,
    // The document has no element for the language: the table stays empty but usable.
    NoSuchLanguage,
    // Missing resource, broken XML or a repeated key: the table must not be used.
    Invalid,
  };

  // `log` must outlive the reader; lookups report missing keys there.
  explicit LanguageReader(Log& log) : log_(log) {}

  // The language whose table a language name reads: "Espanol" and "Catala" are themselves,
  // anything else is "English".
  static std::string_view TableLanguage(std::string_view language);
  // The file stem of that table: "ESP", "CAT" or "ENG".
  static std::string_view TableCode(std::string_view language);
  // The resource that holds the table of `language`: "Lang/" followed by its code.
  static std::string ResourceOf(std::string_view language);

  // Loads the table of `language` from its resource.
  Result SetLocalLanguage(std::string_view language, const Resources& resources);
  // Loads the table of `language` from a document's text (a resource or a download).
  Result Parse(std::string_view document, std::string_view language);
  // Tables fetched from the web are read through Parse by whoever downloaded them.
  void SetLanguageOnWeb(std::string_view /*language*/) {}

  // The text of `name`; the empty text, logged, when the table lacks it.
  std::string getString(std::string_view name) const;

  // Key → text.
  std::unordered_map<std::string, std::string> XML_Strings;
  // Raised when a table has just been loaded; translated texts refresh while it is set.
  bool update = false;

 private:
  Log& log_;
};

// The message a lookup of a missing key logs, followed by the key.
inline constexpr std::string_view kMissingStringMessage =
    "This string is not present in the XML file where you're reading: ";

}  // namespace jelly
