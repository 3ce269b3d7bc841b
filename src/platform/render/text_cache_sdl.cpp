// The text cache over SDL_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/render/text_cache.h"

namespace pf {
namespace {

// Debian's fonts-dejavu-core puts the typeface here.
constexpr const char* kFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
// Frames a text may go undrawn before its picture is dropped.
constexpr std::uint64_t kKeepFrames = 180;
constexpr std::size_t kMaxTexts = 400;
// Sizes are rounded so a tween of a scale does not make a picture per frame.
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 400;
// A line that would have to shrink below this part of its size to fit its box's width is broken
// between words instead, when the box has room for more lines; a slightly long one just shrinks.
constexpr float kWrapBelow = 0.85f;

/// A word of marks only ("!!!", "...") stays on the line of the word before it: the space before
/// it becomes a no-break space, which the wrapping does not break at.
std::string keepMarksWithTheirWord(std::string_view text) {
  auto isMark = [](char c) { return c == '!' || c == '?' || c == '.' || c == ':' || c == ','; };
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && i > 0 && text[i - 1] != ' ') {
      std::size_t j = i + 1;
      while (j < text.size() && isMark(text[j])) ++j;
      if (j > i + 1 && (j == text.size() || text[j] == ' ' || text[j] == '\n')) {
        out += "\xC2\xA0";
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

struct Entry {
  SDL_Surface* picture = nullptr;
  int w = 0, h = 0;
  std::uint64_t lastUsed = 0;
};

}  // namespace

struct TextCache::Impl {
  Log& log;
  std::string fontFile;
  bool ttfReady = false;
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<std::string, Entry> texts;
  std::uint64_t frame = 0;

  explicit Impl(Log& l) : log(l) {
    if (TTF_Init() != 0) {
      log.error("Text cannot be drawn: {}", TTF_GetError());
      return;
    }
    ttfReady = true;
    for (const char* f : kFontFiles)
      if (SDL_RWops* probe = SDL_RWFromFile(f, "rb")) {
        SDL_RWclose(probe);
        fontFile = f;
        break;
      }
    if (fontFile.empty()) log.error("Text cannot be drawn: no DejaVu Sans font (install fonts-dejavu-core)");
  }

  ~Impl() {
    for (auto& [key, e] : texts) SDL_FreeSurface(e.picture);
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
    if (ttfReady) TTF_Quit();
  }

  TTF_Font* font(int size) {
    if (auto it = fonts.find(size); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile.c_str(), size);
    if (!f) {
      log.error("Cannot open the font {} at {} px: {}", fontFile, size, TTF_GetError());
      fontFile.clear();
      return nullptr;
    }
    TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    fonts.emplace(size, f);
    return f;
  }

  /// The text at `size` pixels; `wrap` > 0 breaks lines between words to fit that many pixels.
  const Entry* get(std::string_view text, int size, int wrap = 0) {
    std::string key = std::to_string(size);
    key += '\x1f';
    key += std::to_string(wrap);
    key += '\x1f';
    key += text;
    if (auto it = texts.find(key); it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    TTF_Font* f = fontFile.empty() ? nullptr : font(size);
    if (!f) return nullptr;
    const std::string s = wrap > 0 ? keepMarksWithTheirWord(text) : std::string(text);
    SDL_Surface* pic =
        TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!pic) return nullptr;
    SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
    return &texts.emplace(std::move(key), Entry{pic, pic->w, pic->h, frame}).first->second;
  }

  void blit(const Entry& e, SDL_Surface* dst, Vec2 centre, Color c, Vec2 shift) {
    SDL_SetSurfaceColorMod(e.picture, static_cast<Uint8>(std::clamp(c.r, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(c.g, 0.0f, 1.0f) * 255),
                           static_cast<Uint8>(std::clamp(c.b, 0.0f, 1.0f) * 255));
    SDL_SetSurfaceAlphaMod(e.picture, static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255));
    SDL_Rect to{static_cast<int>(std::lround(centre.x + shift.x - static_cast<float>(e.w) / 2)),
                static_cast<int>(std::lround(centre.y + shift.y - static_cast<float>(e.h) / 2)), e.w, e.h};
    SDL_BlitSurface(e.picture, nullptr, dst, &to);
  }
};

TextCache::TextCache(Log& log) : impl_(std::make_unique<Impl>(log)) {}

TextCache::~TextCache() = default;

void TextCache::draw(const TextDraw& t, void* sdlSurface) {
  auto* dst = static_cast<SDL_Surface*>(sdlSurface);
  if (!dst || t.text.empty() || t.color.a <= 0) return;
  int size = std::clamp(static_cast<int>(std::lround(t.pixelSize)), kMinPixelSize, kMaxPixelSize);
  const Entry* e = impl_->get(t.text, size);
  if (!e) return;
  // Too large for its box: drawn again at the size that fits.
  auto fitOf = [&t](const Entry& entry) {
    return std::min(t.box.x > 0 ? t.box.x / static_cast<float>(entry.w) : 1.0f,
                    t.box.y > 0 ? t.box.y * 1.1f / static_cast<float>(entry.h) : 1.0f);
  };
  const float fit = fitOf(*e);
  if (fit < 1) {
    const int shrunk = std::max(kMinPixelSize, static_cast<int>(std::floor(static_cast<float>(size) * fit)));
    // Much too wide for one line in a box tall enough for more: broken between words at the
    // box's width, as large as fits, when that reads larger than the one shrunk line.
    const Entry* wrapped = nullptr;
    int wrappedSize = 0;
    if (fit < kWrapBelow && t.box.x >= 1 && t.box.y > static_cast<float>(e->h) * 1.5f)
      for (int at = size; at > shrunk && !wrapped;
           at = std::min(at - 1, static_cast<int>(static_cast<float>(at) * 0.92f))) {
        const Entry* w = impl_->get(t.text, at, static_cast<int>(t.box.x));
        if (w && fitOf(*w) >= 1) {
          wrapped = w;
          wrappedSize = at;
        }
      }
    size = wrapped ? wrappedSize : shrunk;
    e = wrapped ? wrapped : impl_->get(t.text, shrunk);
    if (!e) return;
  }
  // Light text gets a soft dark drop so it reads over the world behind it.
  if (0.299f * t.color.r + 0.587f * t.color.g + 0.114f * t.color.b > 0.6f)
    impl_->blit(*e, dst, t.center, Color{0, 0, 0, t.color.a * 0.35f}, {0, std::max(1.0f, static_cast<float>(size) * 0.06f)});
  impl_->blit(*e, dst, t.center, t.color, {});
}

void TextCache::endFrame() {
  ++impl_->frame;
  auto& texts = impl_->texts;
  const std::uint64_t now = impl_->frame;
  std::erase_if(texts, [&](auto& kv) {
    if (now - kv.second.lastUsed <= kKeepFrames) return false;
    SDL_FreeSurface(kv.second.picture);
    return true;
  });
  if (texts.size() > kMaxTexts) {
    // A flood of texts in a short time: keep only this frame's.
    std::erase_if(texts, [&](auto& kv) {
      if (kv.second.lastUsed + 1 >= now) return false;
      SDL_FreeSurface(kv.second.picture);
      return true;
    });
  }
}

std::size_t TextCache::size() const { return impl_->texts.size(); }

}  // namespace pf
