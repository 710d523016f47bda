// Any bytes: a campaign that decodes writes back to a stream that decodes to the same campaign.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "serial/CampaignProgressStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using jelly::CampaignProgressStream;
  jelly::Decoded<jelly::CampaignProgressData> progress =
      CampaignProgressStream::Deserialize(std::span(data, size));
  if (!progress) {
    return 0;
  }
  jelly::Decoded<jelly::CampaignProgressData> again =
      CampaignProgressStream::Deserialize(CampaignProgressStream::Serialize(progress.value()));
  if (!again || !(again.value() == progress.value())) {
    std::abort();
  }
  return 0;
}
