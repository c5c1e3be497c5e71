// Allegro core and image add-on for every test of this program: memory
// bitmaps, PNG/TGA loading and saving and file-system entries need them, no
// display does. Initialising twice is harmless, so other files may do it too.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <gtest/gtest.h>

namespace {

class AllegroEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_image_addon());
  }
};

const ::testing::Environment* const allegro_environment =
    ::testing::AddGlobalTestEnvironment(new AllegroEnvironment);

}  // namespace
