#pragma once
// The main menu: level buttons unlocked up to the highest unlocked level, the play button, the
// coin balance, the settings switches, the remove-ads and link buttons and the quit panel. A level
// chosen here is stored in "Level" and loaded 1.2 s later through the loading screen.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

class MenuManager final : public pf::Component {
 public:
  /// The live menu; the daily reward reaches the coin label and the reward sound through it.
  static pf::Ref<MenuManager> Instance;

  /// Parent of the level buttons: child 0 is skipped, children 1.. are levels 1, 2, ...
  pf::Ref<pf::Object> LevelParent;
  /// Highest unlocked level, read from "levelnumber" (default 1) at start and kept within the
  /// levels the build has.
  int levelUnlocked = 1;
  /// The player has won the last level: Play says so, and every level stays open to replay.
  bool allLevelsWon = false;
  pf::Ref<pf::TextLabel> LevelCoinText;
  pf::Ref<pf::TextLabel> LevelNumberText;
  std::string levelOn;
  /// The level buttons, built at start from the children of LevelParent.
  std::vector<pf::Ref<pf::Object>> Levels;
  /// The coin balance.
  pf::Ref<pf::TextLabel> MenuCoinText;
  pf::Ref<pf::Object> Remove_AdPanel;
  pf::Ref<pf::Object> StorePanel;
  /// A short message ("every level won", a level that cannot be loaded) and its text; hidden
  /// again by a delayed call.
  pf::Ref<pf::Object> MessagePanel;
  pf::Ref<pf::TextLabel> MessageText;
  /// Says that a level could not be played and why (a damaged level file): shown at the start
  /// when a level was refused, closed by a tap or after kNoticeSeconds.
  pf::Ref<pf::Object> NoticePanel;
  pf::Ref<pf::TextLabel> NoticeText;
  pf::Ref<pf::TextLabel> NoticeDetail;
  /// Shown while a level is being loaded.
  pf::Ref<pf::Object> LoadingPanel;
  /// The panels the back action (Escape, a phone's back button) closes, the topmost first: it
  /// closes the first one open. With none open it asks QuitQuestion.
  std::vector<pf::Ref<pf::Object>> BackPanels;
  pf::Ref<pf::Object> QuitQuestion;
  /// Played by the daily reward when coins are paid.
  pf::Ref<pf::AudioSource> coinrewardSound;
  /// Not read; opaque red.
  pf::Color colorOff{1, 0, 0, 1};

  // Settings switches: state, the switch's picture and the picture names for on and off.
  bool Vibration = true;
  pf::Ref<pf::UiImage> VibrationBtnImg;
  std::string VibrateOn;
  std::string VibrateOff;
  bool Sound = true;
  pf::Ref<pf::UiImage> SoundBtnImg;
  std::string SoundOn;
  std::string SoundOff;
  bool Music = true;
  pf::Ref<pf::UiImage> MusicBtnImg;
  std::string MusicOn;
  std::string MusicOff;
  /// The menu's background music; music off plays it at volume 0.
  pf::Ref<pf::AudioSource> BGMusic;
  /// Click sound of the menu buttons, and the play button's sound.
  pf::Ref<pf::AudioSource> BtnSound;
  pf::Ref<pf::AudioSource> PlayBtnSound;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

  /// Plays level `levelNumber` (a level button passes its number).
  void LoadLevel(int levelNumber);
  /// Plays the highest unlocked level (the play button); once every level is won, says so instead.
  void LoadLevelnew();
  /// Makes the buttons of levels 1..levelUnlocked pressable and the rest not.
  void unlockLevels();
  void HideNotice();
  void QuitGame();
  void DontQuit();
  void BuyRemoveAds();
  void PlayClickSound();
  void PlayBtnSoundPlay();
  /// Opens `link` with the system's link opener (http and https only).
  void OpenLinks(const std::string& link);

  /// Applies the stored switches (called from the scene start).
  void SetSettingsUi();
  void ToggleSounds();
  void ToggleMusic();
  void ToggleVibration();
  void CheckSound();
  void CheckMusic();
  void CheckVibration();

  /// Loads the stored level through the loading screen. Reached only by the delayed call that
  /// LoadLevel and LoadLevelnew schedule (public because delayed calls go by name).
  void callLevelLoad();
  /// Shows `text` in the message panel for a few seconds.
  void ShowMessage(const std::string& text);
  /// Hides the message panel (a delayed call by name).
  void HideMessage();

 private:
  /// The level a button asked for, until its load starts.
  std::optional<int> requestedLevel_;
};
