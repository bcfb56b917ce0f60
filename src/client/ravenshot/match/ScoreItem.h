#pragma once

#include <string>

// One cell of the score bar: empty, marked as the move being played, or holding a score in the
// colour of its player.
class ScoreItem {
public:
    enum class Marker { Empty, Move, AdditionalMove, Score };

    void Init();
    void SetScore(float score, bool localPlayer);
    float GetScore() const { return _score; }
    void SetMove();
    void SetAdditionalMove() { _isAdditional = true; }

    bool IsAdditional() const { return _isAdditional; }
    Marker Shown() const { return _marker; }
    // 0 the local player's colour, 1 the other's; -1 while no score is shown.
    int ColourIndex() const { return _colour; }
    const std::string& Text() const { return _text; }

private:
    float _score = 0;
    bool _isAdditional = false;
    Marker _marker = Marker::Empty;
    int _colour = -1;
    std::string _text;
};
