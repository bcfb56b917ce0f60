#pragma once

// The catalogue client: made after the first successful probe; isInited once the catalogue and
// the default entry's logo have been handled.
class GamesInfoManager {
public:
    bool isInited = false;
};
