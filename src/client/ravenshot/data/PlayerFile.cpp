/*
 * Turns a player record into bytes and back, and keeps those bytes in a file. Encode appends
 * fields through Writer, and Decode takes them back through Reader in the same order, so a change
 * to one needs the same change in the other. Reader throws Truncated when the bytes run out, and
 * Decode turns that into an empty result with a reason. Write and Read add the disk on top; they
 * throw when a file can't be written or opened, while bad content is only reported.
 */
#include "client/ravenshot/data/PlayerFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr std::uint8_t Magic[4] = {'R', 'S', 'P', 'D'};

// Appends values to one growing buffer, low byte first whatever the byte order of the machine.
// 0x0102 as a U16 becomes 02 01.
class Writer {
public:
    void U8(std::uint8_t v) { _out.push_back(v); }
    void U16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The cast keeps the bit pattern, so -1 is stored as FF FF FF FF and Reader::I32 gets -1 back.
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Raw(std::span<const std::uint8_t> bytes) { _out.insert(_out.end(), bytes.begin(), bytes.end()); }
    void Ints(const std::vector<std::int32_t>& values) {
        U32(static_cast<std::uint32_t>(values.size()));
        for (const std::int32_t v : values) I32(v);
    }
    // Moves the buffer out, so this is the last call on a Writer.
    std::vector<std::uint8_t> Take() { return std::move(_out); }

private:
    std::vector<std::uint8_t> _out;
};

// Has its own type so that Decode catches running out of bytes and nothing else; a failed
// allocation, for one, still reaches the caller.
struct Truncated : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the bytes once from front to back without copying them. The buffer behind the span must
// outlive the Reader and the parts Take returns. _at never exceeds the size, which keeps Left from
// wrapping around.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Left() const { return _bytes.size() - _at; }
    std::span<const std::uint8_t> Take(std::size_t n, const char* what) {
        // Compares with what is left instead of adding n to _at, so a huge length from the file
        // can't overflow the sum.
        if (n > Left()) throw Truncated(std::string(what) + " runs past the end");
        auto part = _bytes.subspan(_at, n);
        _at += n;
        return part;
    }
    std::uint8_t U8(const char* what) { return Take(1, what)[0]; }
    std::uint16_t U16(const char* what) {
        const auto b = Take(2, what);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t U32(const char* what) {
        const auto b = Take(4, what);
        // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
        // be shifted into the sign bit.
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }
    std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
    // A count is checked against the bytes left before anything is allocated for it.
    std::vector<std::int32_t> Ints(const char* what) {
        const std::uint32_t count = U32(what);
        // Dividing the rest avoids a product that can wrap: 0x40000000 values times 4 is 0 in 32
        // bits.
        if (count > Left() / 4) throw Truncated(std::string(what) + " count exceeds the bytes left");
        std::vector<std::int32_t> values(count);
        for (auto& v : values) v = I32(what);
        return values;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};

}  // namespace

std::vector<std::uint8_t> PlayerFile::Encode(const PlayerData& player) {
    Writer w;
    w.Raw(Magic);
    w.U16(Version);
    w.U32(static_cast<std::uint32_t>(player.Name.size()));
    w.Raw({reinterpret_cast<const std::uint8_t*>(player.Name.data()), player.Name.size()});
    w.I32(player.ID);
    w.Ints(player.Weapons);
    // Both lists are written as they stand, but Decode refuses lists of different lengths, so they
    // have to match before a player is saved.
    w.Ints(player.WeaponLevels);
    w.I32(player.Country);
    w.I32(player.Experience);
    std::vector<std::uint8_t> avatar;
    if (player.Avatar != nullptr && !player.Avatar->Empty()) avatar = player.Avatar->EncodeToPNG();
    // Decode refuses an avatar over the same limit, so writing one would make the whole record
    // unreadable. Exactly 65536 bytes still pass.
    if (avatar.size() > MaxAvatarBytes) avatar.clear();  // too big to keep: the player goes without
    w.U32(static_cast<std::uint32_t>(avatar.size()));
    w.Raw(avatar);
    const auto& active = player.ActiveWeapons();
    w.U8(active ? 1 : 0);
    if (active) {
        for (const std::int32_t id : *active) w.I32(id);
    }
    return w.Take();
}

std::optional<PlayerData> PlayerFile::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    // Lets each check end Decode in one statement; the reason is dropped when the caller passed no
    // error string.
    const auto fail = [&](const std::string& why) -> std::optional<PlayerData> {
        if (error != nullptr) *error = why;
        return std::nullopt;
    };
    try {
        Reader r(bytes);
        const auto magic = r.Take(4, "magic");
        if (std::memcmp(magic.data(), Magic, 4) != 0) return fail("not a player file");
        const std::uint16_t version = r.U16("version");
        if (version != Version) return fail("unknown player file version " + std::to_string(version));
        PlayerData player;
        const std::uint32_t nameLength = r.U32("name length");
        const auto name = r.Take(nameLength, "name");
        player.Name.assign(name.begin(), name.end());
        player.ID = r.I32("id");
        player.Weapons = r.Ints("weapons");
        player.WeaponLevels = r.Ints("weapon levels");
        // A level belongs to the weapon at the same index, so unequal lists can't be paired.
        if (player.WeaponLevels.size() != player.Weapons.size()) return fail("weapon levels do not match the weapons");
        player.Country = r.I32("country");
        player.Experience = r.I32("experience");
        const std::uint32_t avatarLength = r.U32("avatar length");
        if (avatarLength > MaxAvatarBytes) return fail("avatar larger than 64 KB");
        const auto avatar = r.Take(avatarLength, "avatar");
        if (!avatar.empty()) {
            std::string why;
            auto texture = engine::Texture::Decode(avatar, &why);
            if (!texture) return fail("avatar is not an image: " + why);
            player.Avatar = std::make_shared<engine::Texture>(std::move(*texture));
        }
        const std::uint8_t flag = r.U8("active weapons flag");
        if (flag > 1) return fail("bad active weapons flag");
        if (flag == 1) {
            std::array<std::int32_t, 3> active{};
            for (auto& id : active) id = r.I32("active weapon");
            player.SetActiveWeapons(active);
        }
        // Left must be exactly 0 here: a longer record counts as damaged, just like a short one.
        if (r.Left() != 0) return fail("trailing bytes after the record");
        return player;
    } catch (const Truncated& e) {
        return fail(e.what());
    }
}

// The old file stays whole until the rename replaces it. The temporary name is the full name plus
// ".tmp", which keeps both in one folder.
void PlayerFile::Write(const std::filesystem::path& file, const PlayerData& player) {
    const auto bytes = Encode(player);
    std::error_code ignored;
    // A failure here is ignored because opening the temporary file then fails too, and that
    // throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they are flushed, so the stream is checked after this.
        // The block then closes the file before the rename, which Windows needs.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
    }
}

std::optional<PlayerData> PlayerFile::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives no bytes, and Decode then reports that the magic runs past the end.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, error);
}
