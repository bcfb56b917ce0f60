/*
 * Turns the XML steps into running totals and answers lookups against them. FromXml checks the
 * document and hands its pairs to the constructor, which refuses an empty list and negative steps,
 * so _starts has a last entry and never decreases. The lookups search _starts first and then
 * continue from its last entry with Grow until the next threshold passes the experience or stops
 * rising.
 */
#include "client/ravenshot/common/LevelTable.h"

#include <pugixml.hpp>

#include <charconv>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The whole text must be the number: a leading plus, surrounding spaces, an overflow or the empty
// text of a missing node throws.
int ParseInt(std::string_view text, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::runtime_error(std::string("levels table: ") + what + " is not an integer: " + std::string(text));
    }
    return value;
}

}  // namespace

LevelTable LevelTable::FromXml(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        throw std::runtime_error("levels table: not valid XML");
    }
    const pugi::xml_node root = doc.child("levels");
    if (!root) {
        throw std::runtime_error("levels table: no root element \"levels\"");
    }
    std::vector<std::pair<int, int>> steps;
    std::set<int> ids;
    for (const pugi::xml_node level : root.children()) {
        if (level.type() != pugi::node_element) continue;
        const int id = ParseInt(level.attribute("id").value(), "id");
        const int exp = ParseInt(level.child("exp").text().get(), "exp");
        // Ids only have to be unique; a level's number comes from its place in the document.
        if (!ids.insert(id).second) {
            throw std::runtime_error("levels table: duplicate id " + std::to_string(id));
        }
        steps.emplace_back(id, exp);
    }
    return LevelTable(std::move(steps));
}

LevelTable::LevelTable(std::vector<std::pair<int, int>> steps) {
    if (steps.empty()) {
        throw std::runtime_error("levels table: no levels");
    }
    std::int64_t sum = 0;
    for (const auto& [id, exp] : steps) {
        if (exp < 0) {
            throw std::runtime_error("levels table: negative step at level " + std::to_string(id));
        }
        // Steps 0, 100 and 150 give the starts 0, 100 and 250.
        sum = std::min(sum + exp, MaxExperience);
        _starts.push_back(sum);
    }
}

std::int64_t LevelTable::Grow(std::int64_t t) {
    // Single precision as the game has always computed it, then truncated; 64 bits and a cap so
    // the top of the scale stays put instead of wrapping.
    const auto next = static_cast<std::int64_t>(static_cast<float>(t) * 1.25f);
    // Never returns less than t. An unchanged result, as at the cap or for 3 (3.75 cut to 3), is
    // the sign on which the callers' loops end.
    return std::min(std::max(next, t), MaxExperience);
}

std::int64_t LevelTable::Beyond(int j) const {
    std::int64_t t = _starts.back();
    for (int i = 0; i < j; ++i) {
        const std::int64_t next = Grow(t);
        if (next == t) break;
        t = next;
    }
    return t;
}

// A threshold belongs to the level it starts. After starts 0, 100 and 250 come 312, 390 and 487,
// so 400 is level 5; anything below the first start is level 0.
int LevelTable::ExpToLevel(std::int64_t exp) const {
    int level = 0;
    for (std::size_t k = 0; k < _starts.size() && _starts[k] <= exp; ++k) level = static_cast<int>(k + 1);
    if (level < TableLevels()) return level;
    std::int64_t t = _starts.back();
    for (;;) {
        const std::int64_t next = Grow(t);
        if (next == t || next > exp) return level;
        t = next;
        ++level;
    }
}

// Finds the first threshold strictly above exp: 487 for 400 in that example. Once growth has
// stopped, the last threshold is returned even if exp has reached it.
std::int64_t LevelTable::GetExpCap(std::int64_t exp) const {
    for (const std::int64_t start : _starts) {
        if (start > exp) return start;
    }
    std::int64_t t = _starts.back();
    for (;;) {
        const std::int64_t next = Grow(t);
        if (next == t || next > exp) return next;
        t = next;
    }
}

// Finds the last threshold at or below exp, 390 in the same example, or 0 when exp is below the
// first start.
std::int64_t LevelTable::GetExpToCutOff(std::int64_t exp) const {
    if (exp < _starts.back()) {
        std::int64_t cut = 0;
        for (const std::int64_t start : _starts) {
            if (start <= exp) cut = start;
        }
        return cut;
    }
    std::int64_t t = _starts.back();
    for (;;) {
        const std::int64_t next = Grow(t);
        if (next == t || next > exp) return t;
        t = next;
    }
}
