#pragma once

#include <iosfwd>

#include "play/AppOptions.h"

namespace jelly {

// jellyslide --analytics-report [--data-dir DIR]: the play statistics of the data folder,
// level by level. Exit codes: 0 printed (also when nothing is recorded yet), 2 no data folder
// or an unreadable file.
class AnalyticsReportCommand {
 public:
  static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace jelly
