#include <memory>

#include "art/board/backdrop.h"
#include "art/board/board_painters.h"
#include "platform/render/painters.h"

namespace boltfall::art {

void registerBoardPainters(Painters& painters) {
  painters.addMesh("piece", {drawPiece});
  painters.addMesh("bolt", {drawBolt});
  painters.addMesh("key", {drawKey});
  painters.addMesh("lock", {drawLock});
  painters.addMesh("coin", {drawCoin});
  // The board's plate and its holes are drawn by the backdrop.
  painters.addMesh("board", {});
  painters.addMesh("hole", {});
  painters.setBackdrop([] { return std::make_unique<BoardBackdrop>(); });
}

}  // namespace boltfall::art
