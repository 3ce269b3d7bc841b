#pragma once
// Pages of level buttons in the menu: the scene lays out one page of buttons (lvl1 ... lvl20);
// buttons for every further level of the build are made from the first one when the menu
// wakes, named lvl21, lvl22, ... and placed in the same grid, so that the menu reaches every
// level. One page shows at a time; the page of the highest unlocked level shows first, and the
// PrevPage and NextPage buttons turn the pages.
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text_label.h"

class LevelPages final : public pf::Component {
 public:
  /// Parent of the level buttons (the menu's LevelParent: child 0 its header, then lvl1, ...).
  pf::Ref<pf::Object> LevelParent;
  /// Shows "page/pages".
  pf::Ref<pf::TextLabel> PageText;
  pf::Ref<pf::Object> PrevPage, NextPage;
  /// Buttons a page holds: as many as the scene lays out.
  int perPage = 0;
  /// The page on show, from 0.
  int page = 0;

  void fields(pf::FieldVisitor& v) override;
  void onAwake() override;
  void onStart() override;

  void ShowPrevPage();
  void ShowNextPage();
  void ShowPage(int index);
  int pageCount() const;

 private:
  int levels_ = 0;
};
