// Any bytes: the reader returns a document or an error. A document keeps its promise that the
// root and every reference resolve.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>

#include "serial/NrbfReader.h"

namespace {

// Looks one step deep only: the main loop goes over the whole object table, so chains and cycles
// of references need no recursion here. A value that is no reference passes.
void CheckResolves(const jelly::NrbfDocument& document, const jelly::NrbfValue& value) {
  auto id = value.ReferenceId();
  if (id && !document.objects.contains(*id)) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jelly::Decoded<jelly::NrbfDocument> document = jelly::NrbfReader::Parse(std::span(data, size));
  if (!document) {
    return 0;
  }
  // Parsing has succeeded by now, so a missing root is a broken promise rather than bad input, and
  // aborting makes the fuzzer report it.
  if (!document->objects.contains(document->rootId)) {
    std::abort();
  }
  for (const auto& [id, object] : document->objects) {
    if (const auto* instance = std::get_if<jelly::NrbfClass>(&object)) {
      // An instance whose info names three members must hold exactly three values.
      if (instance->values.size() != instance->info->memberNames.size()) {
        std::abort();
      }
      for (const jelly::NrbfValue& value : instance->values) {
        CheckResolves(document.value(), value);
      }
    } else if (const auto* array = std::get_if<jelly::NrbfArray>(&object)) {
      for (const jelly::NrbfValue& value : array->elements) {
        CheckResolves(document.value(), value);
      }
    }
  }
  return 0;
}
