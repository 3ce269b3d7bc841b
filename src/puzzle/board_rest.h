#pragma once
// Whether the board stands still, as a player waiting before the next move sees it.

/// Every piece still on the board has come to rest: no swing still settling, no piece falling
/// toward the catch zone.
bool piecesAtRest();

/// The whole board is quiet: the pieces are at rest, no bolt is being lifted, carried or driven
/// in (the spare pin is off), and no taken key is still on its way into its lock.
bool boardSettled();
