#pragma once

#include <memory>
#include <optional>
#include <string>

namespace jelly {

// Fetches a file from the web for the string tables' download path. The platform provides one
// where it can; the language manager only polls transfers, so a download never calls back into
// an object that is gone.
class Downloader {
 public:
  class Transfer {
   public:
    virtual ~Transfer() = default;
    virtual bool done() const = 0;
    // The body once done; nullopt when the download failed.
    virtual std::optional<std::string> body() const = 0;
  };

  virtual ~Downloader() = default;
  virtual std::unique_ptr<Transfer> Fetch(const std::string& url) = 0;
};

}  // namespace jelly
