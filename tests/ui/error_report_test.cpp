// The common error report: the text it shows for each kind of error.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "convert/common/convert_error.h"
#include "tests/ui/fake_form_controls.h"
#include "ui/error_report.h"

namespace brindlewick::test {
namespace {

TEST(ErrorReport, AppendsAFullStopAfterCharactersBeyondIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"Range check error", "Range check error."},
      {"Cannot create file /art/ship.86s", "Cannot create file /art/ship.86s."},
      {"Error 5", "Error 5."},
      {"Cannot open file /art/", "Cannot open file /art/."},  // "/" comes just after "."
      {"Done.", "Done."},
      {"Cut off -", "Cut off -"},  // "-" comes just before it
      {"Failed (2)", "Failed (2)"},
      {"Failed!", "Failed!"},
      {"Datei f\xC3\xBC", "Datei f\xC3\xBC."},  // the last byte of a character beyond ASCII
      {"Cannot open file /a\n", "Cannot open file /a\n."},  // shown as a symbol after "."
      {"", ""},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorReportText(message), shown) << message;
}

TEST(ErrorReport, ReportsEveryKindOfErrorAndStopsTheHandlerThere) {
  const std::pair<int, std::string> cases[] = {
      {0, "Bitmap image is not valid."}, {1, "Out of memory."}, {2, "Stream read error."}, {3, "Unknown error."}};
  for (const auto& [kind, shown] : cases) {
    RecordingBoxes boxes;
    bool ranOn = false;
    RunUnderErrorReport(boxes, [&, kind = kind] {
      if (kind == 0) throw InvalidBitmapError(messages::kBitmapNotValid);
      if (kind == 1) throw std::bad_alloc();
      if (kind == 2) throw std::runtime_error(messages::kStreamReadError);
      if (kind == 3) throw 42;
      ranOn = true;
    });
    EXPECT_FALSE(ranOn);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, shown);
    EXPECT_EQ(boxes.shown[0].caption, "Brindlewick");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::kError);
  }
}

}  // namespace
}  // namespace brindlewick::test
