/*
 * Keeps one optional text and moves it to and from a stream holding a single object. Encript and
 * Desencrypt are the same Shift with opposite addends. Serialize and Deserialize leave the shift
 * alone, so a caller that stores scrambled text shifts before the one and after the other.
 */
#include "serial/SceneData.h"

#include "serial/GameLibrary.h"
#include "serial/NrbfReader.h"
#include "serial/NrbfWriter.h"
#include "serial/Utf16.h"

namespace jelly {

void SceneData::Encript() {
  Shift(kSceneDataScrambleAddend);
}

void SceneData::Desencrypt() {
  // Negating 7 and narrowing to 16 bits gives 65529, which undoes the addition modulo 65536.
  Shift(static_cast<char16_t>(-kSceneDataScrambleAddend));
}

void SceneData::Shift(char16_t addend) {
  if (!sceneInfo) {
    return;
  }
  for (char16_t& unit : *sceneInfo) {
    // The cast wraps the sum: 0xFFFE + 7 becomes 0x0005.
    unit = static_cast<char16_t>(unit + addend);
  }
}

std::vector<std::uint8_t> SceneData::Serialize() const {
  static const NrbfClassInfo kLayout{"SceneData",
                                     std::string(kGameLibraryName),
                                     {"sceneInfo"},
                                     {NrbfMemberType::OfKind(NrbfBinaryType::String)}};
  NrbfWriter out;
  // The root takes id 1 and the string, when present, id 2.
  std::int32_t root = out.NewId();
  out.Header(root);
  out.Class(root, kLayout);
  if (sceneInfo) {
    out.String(out.NewId(), Utf16ToUtf8(*sceneInfo));
  } else {
    out.Nulls(1);
  }
  out.MessageEnd();
  return out.Take();
}

Decoded<SceneData> SceneData::Deserialize(std::span<const std::uint8_t> bytes) {
  Decoded<NrbfDocument> document = NrbfReader::Parse(bytes);
  if (!document) {
    return Decoded<SceneData>::Failure(document.error());
  }
  const NrbfClass* root = document->Root();
  if (root == nullptr) {
    return Decoded<SceneData>::Failure("the root object is not a class");
  }
  for (std::size_t i = 0; i < root->values.size(); ++i) {
    if (root->info->memberNames[i] != "sceneInfo") {
      continue;
    }
    const NrbfValue& value = root->values[i];
    if (value.IsNull()) {
      return SceneData();
    }
    // A member of the right name but another type does not end the search; the loop goes on to the
    // next one.
    if (const NrbfString* text = document->Get<NrbfString>(value)) {
      return SceneData(Utf8ToUtf16(text->value));
    }
  }
  return Decoded<SceneData>::Failure("the root object has no string member \"sceneInfo\"");
}

}  // namespace jelly
