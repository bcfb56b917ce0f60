/*
 * Keeps what one score cell shows, with the marker, colour index and text changed together when a
 * score arrives.
 */
#include "client/ravenshot/match/ScoreItem.h"

#include <cmath>
#include <cstdio>

// Resets only the display: _score and _isAdditional survive, so a decisive cell stays decisive.
void ScoreItem::Init() {
    _marker = Marker::Empty;
    _colour = -1;
    _text.clear();
}

void ScoreItem::SetScore(float score, bool localPlayer) {
    _score = score;
    _marker = Marker::Score;
    _colour = localPlayer ? 0 : 1;
    char buffer[64];
    // A decisive 9.5 reads "9.50", a regular one "9.5".
    if (_isAdditional) {
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(score));
    } else {
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(score));
    }
    _text = buffer;
}

void ScoreItem::SetMove() { _marker = _isAdditional ? Marker::AdditionalMove : Marker::Move; }
