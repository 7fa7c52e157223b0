#pragma once
// What a file's bytes are: a protocol, a session record of tobrin, or not text at all. check,
// given a file as a protocol, takes any text that is not a record for one; ReadsAsProtocol tells,
// unasked, whether a file's first bytes look like a protocol, before a result is written over it.
#include <cstddef>
#include <string_view>

namespace vantiro {

enum class Tfilekind { kProtocol, kRecord, kBinary };

// kBinary when the bytes hold a NUL byte, kRecord when their first line is tobrin's product line
// "Vantiro 1.0", kProtocol otherwise.
Tfilekind KindOf(std::string_view bytes);

// How many of a file's first bytes ReadsAsProtocol needs.
inline constexpr std::size_t kProtocolStartBytes = 64 * 1024;

// True when the bytes are text that reads as a protocol: the first line is a block header as
// lusket writes it ("---tentativa" and what follows), or the first block has its flag lines
// ("sim" or "nao") and its delay lines (integers) in place. start may be the file's first bytes
// only (at least kProtocolStartBytes of them when the file is longer).
bool ReadsAsProtocol(std::string_view start);

}  // namespace vantiro
