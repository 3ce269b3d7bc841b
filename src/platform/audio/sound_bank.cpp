/*
 * Keeps recipes in a map keyed by clip name and turns one into PCM on demand: synthesis allocates
 * silence of the registered length, lets the recipe write into it, then has synth::finish level
 * and convert it. Lookups and synthesis change nothing in the bank and cache nothing, so each call
 * does its work again.
 */
#include "platform/audio/sound_bank.h"

#include <algorithm>
#include <cmath>

namespace pf {

void SoundBank::add(ClipInfo info, ClipRecipe recipe) {
  // The comparison is negated so that a NaN length is refused too.
  if (!recipe || !(info.seconds > 0)) return;
  const auto it = entries_.find(info.name);
  // A replaced clip keeps its place in the catalogue; a new name takes the next number.
  const int order = it != entries_.end() ? it->second.order : added_++;
  // The key is copied out first because the next line moves `info` into the entry.
  std::string name = info.name;
  entries_.insert_or_assign(std::move(name), Entry{std::move(info), recipe, order});
  ++version_;
}

std::vector<ClipInfo> SoundBank::catalogue() const {
  std::vector<const Entry*> sorted;
  for (const auto& [name, e] : entries_) sorted.push_back(&e);
  std::ranges::sort(sorted, {}, &Entry::order);
  std::vector<ClipInfo> out;
  for (const Entry* e : sorted) out.push_back(e->info);
  return out;
}

const ClipInfo* SoundBank::find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second.info;
}

double SoundBank::lengthSeconds(std::string_view name) const {
  const ClipInfo* info = find(name);
  if (!info) return 0;
  // Rounds to whole samples as synth::silence does: 0.00001 s is 0.441 samples, so 0.
  return static_cast<double>(std::lround(info->seconds * Clip::kSampleRate)) / Clip::kSampleRate;
}

Clip SoundBank::synthesise(std::string_view name) const {
  Clip clip;
  const auto it = entries_.find(name);
  if (it == entries_.end()) return clip;
  const Entry& e = it->second;
  synth::Samples s = synth::silence(e.info.seconds);
  e.recipe(s);
  clip.samples = synth::finish(s, e.info.loops);
  return clip;
}

}  // namespace pf
