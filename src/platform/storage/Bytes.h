#pragma once
// Little-endian values appended to a byte buffer, and read back with every length checked: the
// pieces the saved formats are made of. Appending to a buffer that has the room allocates
// nothing.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace eng::bytes {

inline void u8(std::vector<std::uint8_t>& out, std::uint8_t v) {
    out.push_back(v);
}
inline void u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void u64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void f64(std::vector<std::uint8_t>& out, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    u64(out, u);
}
inline void raw(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}
// Overwrites four bytes already in the buffer (a length written before it was known).
inline void patchU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads from a span; every read says whether the bytes were there.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), left_(size) {}
    std::size_t left() const { return left_; }
    std::size_t offset() const { return offset_; }

    bool u16(std::uint16_t& v) { return take(v, 2); }
    bool u32(std::uint32_t& v) { return take(v, 4); }
    bool u64(std::uint64_t& v) { return take(v, 8); }
    bool f64(double& v) {
        std::uint64_t u = 0;
        if (!u64(u)) return false;
        std::memcpy(&v, &u, 8);
        return true;
    }
    // A view of the next n bytes.
    bool span(std::size_t n, const std::uint8_t*& at) {
        if (n > left_) return false;
        at = p_;
        skip(n);
        return true;
    }

private:
    template <class T>
    bool take(T& v, int n) {
        if (static_cast<std::size_t>(n) > left_) return false;
        std::uint64_t x = 0;
        for (int i = 0; i < n; ++i)
            x |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
        v = static_cast<T>(x);
        skip(static_cast<std::size_t>(n));
        return true;
    }
    void skip(std::size_t n) {
        p_ += n;
        left_ -= n;
        offset_ += n;
    }
    const std::uint8_t* p_;
    std::size_t left_;
    std::size_t offset_ = 0;
};

}  // namespace eng::bytes
