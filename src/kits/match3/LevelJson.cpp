/*
 * Converts a level to JSON text and back. Write walks the record and sends members to a Printer,
 * which takes care of commas and indentation. Read parses the whole text first, then pulls out
 * members through small checked readers; the first one that finds something wrong throws Refused,
 * and Read turns that into its error text. Both directions share the two kind tables, and each
 * tile or goal case must use the same member names and enum on both sides, or a written level
 * could not be read back.
 */
#include "kits/match3/LevelJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace kit::match3 {

namespace {

using Json = nlohmann::json;

// Indexed by LevelTile::Kind, in both directions. The first entry belongs to Plain, which is
// written without a "$type".
constexpr std::array<std::string_view, 6> kTileKinds{
    "", "CandyTile", "SpecialCandyTile", "SpecialBlockTile", "CollectableTile", "HoleTile"};
// Indexed by Goal::Kind; a kind added to the enum needs its entry at the same place.
constexpr std::array<std::string_view, 6> kGoalKinds{"ReachScoreGoal",         "CollectCandyGoal",
                                                     "CollectElementGoal",     "CollectSpecialBlockGoal",
                                                     "CollectCollectableGoal", "DestroyAllChocolateGoal"};

// Only quotes and backslashes are escaped, and a control character would go out as it is; the
// callers pass fixed keys and enum names, not free text.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Writes objects member by member, indented by two spaces per level.
class Printer {
public:
    void Open(char bracket) {
        _out += bracket;
        _first.push_back(true);
    }
    // The level is popped before the line break, so the bracket lines up with the member that
    // opened it. An empty object or list gets no line break and prints as {} or [].
    void Close(char bracket) {
        const bool empty = _first.back();
        _first.pop_back();
        if (!empty) NewLine();
        _out += bracket;
    }
    // Must be followed by exactly one value; the comma and line break come from Next.
    void Key(std::string_view key) {
        Next();
        _out += Quote(key);
        _out += ": ";
    }
    void Element() { Next(); }
    void Raw(std::string_view text) { _out += text; }
    void String(std::string_view text) { _out += Quote(text); }
    void Int(int value) { _out += std::to_string(value); }
    void Bool(bool value) { _out += value ? "true" : "false"; }
    // Moves the text out, so it is the last call on a printer.
    std::string Take() { return std::move(_out); }

private:
    // The comma goes before each member but the first, so no trailing comma can appear.
    void Next() {
        if (!_first.back()) _out += ',';
        _first.back() = false;
        NewLine();
    }
    void NewLine() {
        _out += '\n';
        _out.append(_first.size() * 2, ' ');
    }

    std::string _out;
    // One flag per open bracket, true until its first member is written. The size is also the
    // nesting depth: inside a tile three brackets are open, so its members are indented by 6
    // spaces.
    std::vector<bool> _first;
};

// Carries the reason for a refusal from the readers up to Read, where it is caught.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the parsed document and is good only as long as that lives.
const Json& Member(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw Refused(std::string("member \"") + name + "\" is missing");
    return *it;
}

int IntMember(const Json& object, const char* name, int min, int max) {
    const Json& v = Member(object, name);
    if (!v.is_number_integer()) throw Refused(std::string("\"") + name + "\" is not an integer");
    // The value is fetched as long long and compared before narrowing: 4294967297 cast to a 32-bit
    // int first would turn into 1 and pass as a valid width.
    const auto n = v.get<long long>();
    if (n < min || n > max) throw Refused(std::string("\"") + name + "\" is out of range");
    return static_cast<int>(n);
}

bool BoolMember(const Json& object, const char* name) {
    const Json& v = Member(object, name);
    if (!v.is_boolean()) throw Refused(std::string("\"") + name + "\" is not true or false");
    return v.get<bool>();
}

// Takes the value itself, so that it also serves list entries such as the colours; name is used
// only for the message.
template <class E>
E EnumValue(const Json& v, const char* name) {
    if (!v.is_string()) throw Refused(std::string("\"") + name + "\" is not a name");
    auto parsed = ParseEnum<E>(v.get_ref<const std::string&>());
    if (!parsed) throw Refused(std::string("\"") + name + "\" has an unknown name");
    return *parsed;
}

template <class E>
E EnumMember(const Json& object, const char* name) {
    return EnumValue<E>(Member(object, name), name);
}

// The kind named by "$type" without the common prefix; "" for an untagged entry.
std::string_view TypeTag(const Json& entry) {
    auto it = entry.find("$type");
    if (it == entry.end()) return {};
    if (!it->is_string()) throw Refused("\"$type\" is not a name");
    // The view looks into the string held by the JSON entry, so the result must not outlive it.
    std::string_view tag = it->get_ref<const std::string&>();
    // For a tag shorter than the prefix, substr gives what there is, and the comparison fails
    // without throwing.
    if (tag.substr(0, LevelJson::kTypePrefix.size()) != LevelJson::kTypePrefix) {
        throw Refused("unknown \"$type\"");
    }
    tag.remove_prefix(LevelJson::kTypePrefix.size());
    // A bare prefix would leave an empty tag and pass for an untagged entry.
    if (tag.empty()) throw Refused("unknown \"$type\"");
    return tag;
}

LevelTile ReadTile(const Json& entry) {
    if (!entry.is_object()) throw Refused("a tile is not an object");
    LevelTile tile;
    const std::string_view tag = TypeTag(entry);
    std::size_t kind = 0;
    for (; kind < kTileKinds.size(); ++kind) {
        if (kTileKinds[kind] == tag) break;
    }
    if (kind == kTileKinds.size()) throw Refused("unknown \"$type\" of a tile");
    tile.kind = static_cast<LevelTile::Kind>(kind);
    // Each tile must give its layer, plain tiles and holes included.
    tile.elementType = EnumMember<ElementType>(entry, "elementType");
    switch (tile.kind) {
        case LevelTile::Kind::Candy:
            tile.type = static_cast<int>(EnumMember<CandyType>(entry, "type"));
            break;
        case LevelTile::Kind::SpecialCandy:
            tile.type = static_cast<int>(EnumMember<SpecialCandyType>(entry, "type"));
            break;
        case LevelTile::Kind::SpecialBlock:
            tile.type = static_cast<int>(EnumMember<SpecialBlockType>(entry, "type"));
            break;
        case LevelTile::Kind::Collectable:
            tile.type = static_cast<int>(EnumMember<CollectableType>(entry, "type"));
            break;
        // Plain and Hole have no type member; type keeps its 0.
        default:
            break;
    }
    return tile;
}

Goal ReadGoal(const Json& entry) {
    if (!entry.is_object()) throw Refused("a goal is not an object");
    const std::string_view tag = TypeTag(entry);
    std::size_t kind = 0;
    for (; kind < kGoalKinds.size(); ++kind) {
        if (kGoalKinds[kind] == tag) break;
    }
    // An untagged goal ends here as well, because the goal table has no empty entry.
    if (kind == kGoalKinds.size()) throw Refused("unknown \"$type\" of a goal");
    Goal goal;
    goal.kind = static_cast<Goal::Kind>(kind);
    constexpr int kMax = 1 << 30;
    switch (goal.kind) {
        case Goal::Kind::ReachScore:
            goal.score = IntMember(entry, "score", 0, kMax);
            break;
        case Goal::Kind::CollectCandy:
            goal.candyType = EnumMember<CandyColor>(entry, "candyType");
            goal.amount = IntMember(entry, "amount", 0, kMax);
            break;
        case Goal::Kind::CollectElement:
            goal.elementType = EnumMember<ElementType>(entry, "elementType");
            goal.amount = IntMember(entry, "amount", 0, kMax);
            break;
        case Goal::Kind::CollectSpecialBlock:
            goal.blockType = EnumMember<SpecialBlockType>(entry, "blockType");
            goal.amount = IntMember(entry, "amount", 0, kMax);
            break;
        case Goal::Kind::CollectCollectable:
            goal.collectableType = EnumMember<CollectableType>(entry, "collectableType");
            // Each one is a tile to drop onto the board: keep the list within a board's reach.
            goal.amount = IntMember(entry, "amount", 0, Level::kMaxWidth * Level::kMaxHeight);
            break;
        case Goal::Kind::DestroyAllChocolate:
            break;
    }
    return goal;
}

void WriteTile(Printer& p, const LevelTile& tile) {
    p.Open('{');
    if (tile.kind != LevelTile::Kind::Plain) {
        p.Key("$type");
        p.String(std::string(LevelJson::kTypePrefix) + std::string(kTileKinds[static_cast<std::size_t>(tile.kind)]));
    }
    // The type number belongs to a different enum for each kind, so each case casts to the enum
    // that ReadTile parsed it from.
    switch (tile.kind) {
        case LevelTile::Kind::Candy:
            p.Key("type");
            p.String(NameOf(static_cast<CandyType>(tile.type)));
            break;
        case LevelTile::Kind::SpecialCandy:
            p.Key("type");
            p.String(NameOf(static_cast<SpecialCandyType>(tile.type)));
            break;
        case LevelTile::Kind::SpecialBlock:
            p.Key("type");
            p.String(NameOf(static_cast<SpecialBlockType>(tile.type)));
            break;
        case LevelTile::Kind::Collectable:
            p.Key("type");
            p.String(NameOf(static_cast<CollectableType>(tile.type)));
            break;
        default:
            break;
    }
    p.Key("elementType");
    p.String(NameOf(tile.elementType));
    p.Close('}');
}

// Writes just the members that ReadGoal asks for with this kind; the others are left out and come
// back as defaults.
void WriteGoal(Printer& p, const Goal& goal) {
    p.Open('{');
    p.Key("$type");
    p.String(std::string(LevelJson::kTypePrefix) + std::string(kGoalKinds[static_cast<std::size_t>(goal.kind)]));
    switch (goal.kind) {
        case Goal::Kind::ReachScore:
            p.Key("score");
            p.Int(goal.score);
            break;
        case Goal::Kind::CollectCandy:
            p.Key("candyType");
            p.String(NameOf(goal.candyType));
            p.Key("amount");
            p.Int(goal.amount);
            break;
        case Goal::Kind::CollectElement:
            p.Key("elementType");
            p.String(NameOf(goal.elementType));
            p.Key("amount");
            p.Int(goal.amount);
            break;
        case Goal::Kind::CollectSpecialBlock:
            p.Key("blockType");
            p.String(NameOf(goal.blockType));
            p.Key("amount");
            p.Int(goal.amount);
            break;
        case Goal::Kind::CollectCollectable:
            p.Key("collectableType");
            p.String(NameOf(goal.collectableType));
            p.Key("amount");
            p.Int(goal.amount);
            break;
        case Goal::Kind::DestroyAllChocolate:
            break;
    }
    p.Close('}');
}

}  // namespace

// Writes the record as it is, with no range checks: the limits are enforced by Read. Members go
// out in a fixed order, so equal levels give equal text.
std::string LevelJson::Write(const Level& level) {
    Printer p;
    p.Open('{');
    p.Key("id");
    p.Int(level.id);
    p.Key("width");
    p.Int(level.width);
    p.Key("height");
    p.Int(level.height);
    p.Key("tiles");
    p.Open('[');
    for (const LevelTile& tile : level.tiles) {
        p.Element();
        WriteTile(p, tile);
    }
    p.Close(']');
    p.Key("limitType");
    p.String(NameOf(level.limitType));
    p.Key("limit");
    p.Int(level.limit);
    p.Key("goals");
    p.Open('[');
    for (const Goal& goal : level.goals) {
        p.Element();
        WriteGoal(p, goal);
    }
    p.Close(']');
    p.Key("availableColors");
    p.Open('[');
    for (CandyColor color : level.availableColors) {
        p.Element();
        p.String(NameOf(color));
    }
    p.Close(']');
    p.Key("score1");
    p.Int(level.score1);
    p.Key("score2");
    p.Int(level.score2);
    p.Key("score3");
    p.Int(level.score3);
    p.Key("awardSpecialCandies");
    p.Bool(level.awardSpecialCandies);
    p.Key("awardedSpecialCandyType");
    p.String(NameOf(level.awardedSpecialCandyType));
    p.Key("collectableChance");
    p.Int(level.collectableChance);
    p.Key("availableBoosters");
    p.Open('{');
    for (std::size_t i = 0; i < level.availableBoosters.size(); ++i) {
        p.Key(NameOf(static_cast<BoosterType>(i)));
        p.Bool(level.availableBoosters[i]);
    }
    p.Close('}');
    p.Close('}');
    p.Raw("\n");
    return p.Take();
}

std::optional<Level> LevelJson::Read(std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<Level> {
        if (error) *error = "level text refused: " + std::move(reason);
        return std::nullopt;
    };
    // The length is checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > kMaxTextBytes) return fail("longer than " + std::to_string(kMaxTextBytes) + " bytes");
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return fail("not JSON");
    if (!root.is_object()) return fail("not an object");
    try {
        Level level;
        constexpr int kMax = 1 << 30;
        level.id = IntMember(root, "id", -kMax, kMax);
        level.width = IntMember(root, "width", 1, Level::kMaxWidth);
        level.height = IntMember(root, "height", 1, Level::kMaxHeight);
        const Json& tiles = Member(root, "tiles");
        if (!tiles.is_array()) throw Refused("\"tiles\" is not a list");
        // Width and height are already limited to 12 each here, so the product is at most 144; a 9
        // x 9 board needs 81 entries.
        if (tiles.size() != static_cast<std::size_t>(level.width * level.height)) {
            throw Refused("\"tiles\" does not hold width x height entries");
        }
        level.tiles.reserve(tiles.size());
        for (const Json& entry : tiles) level.tiles.push_back(ReadTile(entry));
        level.limitType = EnumMember<LimitType>(root, "limitType");
        level.limit = IntMember(root, "limit", 0, kMax);
        const Json& goals = Member(root, "goals");
        if (!goals.is_array()) throw Refused("\"goals\" is not a list");
        for (const Json& entry : goals) level.goals.push_back(ReadGoal(entry));
        const Json& colors = Member(root, "availableColors");
        // An empty list is refused; a colour given twice is kept twice.
        if (!colors.is_array() || colors.empty()) throw Refused("\"availableColors\" is not a list of colours");
        for (const Json& entry : colors)
            level.availableColors.push_back(EnumValue<CandyColor>(entry, "availableColors"));
        level.score1 = IntMember(root, "score1", 0, kMax);
        level.score2 = IntMember(root, "score2", 0, kMax);
        level.score3 = IntMember(root, "score3", 0, kMax);
        level.awardSpecialCandies = BoolMember(root, "awardSpecialCandies");
        level.awardedSpecialCandyType = EnumMember<AwardedSpecialCandyType>(root, "awardedSpecialCandyType");
        level.collectableChance = IntMember(root, "collectableChance", 0, 100);
        const Json& boosters = Member(root, "availableBoosters");
        if (!boosters.is_object()) throw Refused("\"availableBoosters\" is not a map");
        // A booster left out of the map stays false, while an unknown name refuses the level.
        // Write lists them all.
        for (auto it = boosters.begin(); it != boosters.end(); ++it) {
            auto type = ParseEnum<BoosterType>(it.key());
            if (!type) throw Refused("unknown booster \"" + it.key() + "\"");
            if (!it->is_boolean()) throw Refused("a booster flag is not true or false");
            level.availableBoosters[static_cast<std::size_t>(*type)] = it->get<bool>();
        }
        return level;
    } catch (const Refused& refused) {
        // The half-filled level is gone by now; error gets the reason, and the caller sees no
        // value.
        return fail(refused.what());
    }
}

}  // namespace kit::match3
