/*
 * Finds the data folder, reads the statistics file in it and prints the report to one stream while
 * errors go to another. The folder must resolve first, because file access is rooted in it.
 */
#include "app/AnalyticsReportCommand.h"

#include <ostream>

#include "platform/DataFolder.h"
#include "platform/FileSystem.h"
#include "platform/sdl/SdlPlatform.h"
#include "services/AnalyticsReport.h"
#include "services/LocalAnalytics.h"

namespace jelly {

int AnalyticsReportCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
  Log log;
  const auto folder =
      ResolveDataFolder({options.dataDir, [&log] { return SdlPlatform::PrefPath(log); }}, log);
  if (!folder) {
    err << "jellyslide: no data folder to read\n";
    return 2;
  }
  const FileSystem files(*folder);
  const FileSystem::ReadResult read = files.Read(LocalAnalytics::kFile, log);
  // Only Failed stops the command; with another status the report is built from whatever text came
  // back.
  if (read.status == FileSystem::ReadResult::Status::Failed) {
    err << "jellyslide: " << LocalAnalytics::kFile << ": " << read.error << "\n";
    return 2;
  }
  out << "Play statistics of " << (files.root() / LocalAnalytics::kFile).string() << ": ";
  AnalyticsReport(read.text).Print(out);
  return 0;
}

}  // namespace jelly
