/*
 * Gathers the registration of the game's components, painters and sounds into one call. The
 * overload taking an engine only fetches the three registries and forwards them to the other,
 * which does the work.
 */
#include "art/register_art.h"

#include "art/ads/ad_pictures.h"
#include "art/ads/banner_pictures.h"
#include "art/board/board_painters.h"
#include "art/interface/picture_sets.h"
#include "art/sounds/sound_recipes.h"
#include "art/story/pose_anchor.h"
#include "art/story/story_meshes.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/render/painters.h"
#include "platform/scene/component_registry.h"

namespace boltfall::art {

// Works on the registries alone, so it can fill them without an Engine.
void registerArt(pf::ComponentRegistry& components, pf::Painters& painters, pf::SoundBank& sounds) {
  components.add<PoseAnchor>("PoseAnchor");
  registerBoardPainters(painters);
  registerStoryPainters(painters);
  registerInterfacePictures(painters);
  registerAdPictures(painters);
  registerBannerPictures(painters);
  registerSounds(sounds);
}

// Three arguments select the overload above, so this does not call itself.
void registerArt(pf::Engine& engine) { registerArt(engine.registry(), engine.painters(), engine.audio().bank()); }

}  // namespace boltfall::art
