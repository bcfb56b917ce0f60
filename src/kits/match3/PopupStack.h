#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit::match3 {

// The popups a game scene has opened, by resource path ("Popups/RegenLevelPopup"), newest last.
class PopupStack {
public:
    void Open(std::string_view path) { _open.emplace_back(path); }
    // Closes the newest; false when none is open.
    bool CloseTop() {
        if (_open.empty()) return false;
        _open.pop_back();
        return true;
    }
    bool IsOpen(std::string_view path) const {
        for (const auto& p : _open) {
            if (p == path) return true;
        }
        return false;
    }
    bool Empty() const { return _open.empty(); }
    const std::vector<std::string>& Open() const { return _open; }

private:
    std::vector<std::string> _open;
};

}  // namespace kit::match3
