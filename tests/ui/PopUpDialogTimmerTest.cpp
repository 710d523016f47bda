/*
 * Follows a timed pop-up through its countdown, its fade and its hiding, counting frames at 60 a
 * second. A request sets text, size and both durations at once; later requests reuse the same
 * instance and restart its time. The fixture loads the English table before building the pop-up,
 * so translations can be checked right after a request.
 */
#include <gtest/gtest.h>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Text.h"
#include "localisation/LocalisationFixture.h"
#include "ui/PopUpDialogTimmer.h"

namespace jelly {
namespace {

class PopUpTest : public test::LocalisationTest {
 protected:
  PopUpTest() {
    device.SetLanguage("en");
    AddManager();
    Steps(2);
    popUp = &PopUpDialogTimmer::Build(world.CreateObject("Base"));
    Steps(1);
  }
  // Frames until the pop-up is hidden, at most `limit`.
  int FramesUntilHidden(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      // Checked before stepping, so an already hidden pop-up gives 0.
      if (!popUp->isActive()) {
        return i;
      }
      Steps(1);
    }
    return limit;
  }

  PopUpDialogTimmer* popUp = nullptr;
};

TEST_F(PopUpTest, ShowsTheTranslationThenFadesOut) {
  popUp->SetPopUpDialog("HELLO", 0.5f, 0.25f, 24.0f);
  EXPECT_TRUE(popUp->isActive());
  EXPECT_EQ(popUp->popUpText->text, "Hello");
  EXPECT_EQ(popUp->popUpText->fontSize, 24.0f);
  EXPECT_FALSE(popUp->popUpText->bestFit);
  Steps(29);
  EXPECT_EQ(popUp->alphaGroup->alpha, 1.0f) << "shown whole for its time";
  // 37 frames are 0.617 s, inside the fade from 0.5 s to 0.75 s. That ends at frame 45, which
  // leaves the 8 expected below.
  Steps(8);
  EXPECT_LT(popUp->alphaGroup->alpha, 1.0f);
  EXPECT_GT(popUp->alphaGroup->alpha, 0.0f);
  EXPECT_NEAR(FramesUntilHidden(), 8, 2);
  EXPECT_FALSE(popUp->alreadyShowing);
  // No size: the text fits its box.
  popUp->SetPopUpDialog("BYE", 1.0f, 0.5f, 0.0f);
  EXPECT_TRUE(popUp->popUpText->bestFit);
}

TEST_F(PopUpTest, ARequestWhileShowingReplacesItWithoutASecondFade) {
  popUp->SetPopUpDialog("HELLO", 0.5f, 0.25f, 24.0f);
  Steps(20);
  popUp->SetPopUpDialog("BYE", 0.5f, 0.25f, 24.0f);
  EXPECT_EQ(popUp->popUpText->text, "Bye");
  // The countdown starts again: whole for another half second, then one fade.
  Steps(28);
  // This is 48 frames after the first request, which would have hidden the pop-up at frame 45. The
  // second ends at 45 of its own, 17 from here.
  EXPECT_EQ(popUp->alphaGroup->alpha, 1.0f);
  EXPECT_NEAR(FramesUntilHidden(), 17, 3);
  // A request during the fade shows again, whole, for its own time.
  popUp->SetPopUpDialog("HELLO", 0.5f, 0.25f, 24.0f);
  // Frame 35 falls within the fade, which runs from 30 to 45.
  Steps(35);
  popUp->SetPopUpDialog("BYE", 0.5f, 0.25f, 24.0f);
  Steps(1);
  EXPECT_EQ(popUp->alphaGroup->alpha, 1.0f);
  EXPECT_NEAR(FramesUntilHidden(), 45, 3);
}

TEST_F(PopUpTest, ClosingHidesAtOnceAndASecondInstanceRemovesItself) {
  popUp->SetPopUpDialog("HELLO", 3.0f, 0.6f, 24.0f);
  Steps(2);
  popUp->ClosePopUp();
  EXPECT_FALSE(popUp->isActive());
  EXPECT_FALSE(popUp->alreadyShowing);
  // Long enough to pass the cancelled 3 s countdown, so a leftover one that showed the pop-up
  // again would be noticed.
  Steps(200);
  EXPECT_FALSE(popUp->isActive());

  // One step is enough for the newcomer to go, and the first instance stays the one found.
  PopUpDialogTimmer::Build(world.CreateObject("Again"));
  Steps(1);
  EXPECT_EQ(world.FindObjectsOfType<PopUpDialogTimmer>().size(), 1u);
  EXPECT_EQ(PopUpDialogTimmer::Find(world), popUp);
}

}  // namespace
}  // namespace jelly
