#pragma once

// The catalogue's default entry, the match-3 game: the start waits for its logo, and the main
// window's first show in a run opens its card.
inline constexpr const char* DefaultGameName = "Brixel";
