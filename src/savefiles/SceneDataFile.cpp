/*
 * Moves text between UTF-8 in memory and a serialized UTF-16 container on disk. Read undoes the
 * steps of Write in reverse order and stops at the first failure, which it reports in the status.
 * Nothing here detects whether a file is scrambled, so a caller must pass the same Scramble for
 * reading as for writing.
 */
#include "savefiles/SceneDataFile.h"

#include "serial/SceneData.h"
#include "serial/Utf16.h"

namespace jelly {

SceneDataFile::Contents SceneDataFile::Read(const FileSystem& files, std::string_view path,
                                            Scramble scramble, Log& log) {
  Contents contents;
  const FileSystem::ReadResult read = files.Read(path, log);
  if (read.status == FileSystem::ReadResult::Status::Missing) {
    // The status keeps its default, Missing, and the error stays empty.
    return contents;
  }
  if (read.status == FileSystem::ReadResult::Status::Failed) {
    contents.status = Contents::Status::Unreadable;
    contents.error = read.error;
    return contents;
  }
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(read.text.data()), read.text.size());
  Decoded<SceneData> decoded = SceneData::Deserialize(bytes);
  if (!decoded) {
    contents.status = Contents::Status::Damaged;
    contents.error = decoded.error();
    return contents;
  }
  SceneData data = std::move(decoded).value();
  if (scramble == Scramble::Yes) {
    data.Desencrypt();
  }
  contents.status = Contents::Status::Read;
  contents.text = Utf16ToUtf8(data.sceneInfo.value_or(std::u16string()));
  return contents;
}

bool SceneDataFile::Write(const FileSystem& files, std::string_view path, std::string_view text,
                          Scramble scramble, Log& log) {
  SceneData data(Utf8ToUtf16(text));
  // Scrambling comes before Serialize, just as Read unscrambles only after Deserialize.
  if (scramble == Scramble::Yes) {
    data.Encript();
  }
  return files.WriteBytes(path, data.Serialize(), log);
}

}  // namespace jelly
