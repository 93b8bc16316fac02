/*
 * Converts between Shift-JIS (code page 932) bytes and Qt's UTF-16 strings with iconv. Each
 * direction has one Converter per thread, opened on that thread's first call. Convert loops over
 * iconv and keeps whatever was converted before each stop. On a bad sequence it appends the
 * caller's replacement and skips the input the caller's skip function names. Decoding replaces
 * each bad byte with U+FFFD, and encoding replaces each unmappable character with '?'.
 */
#include "formlib/qt/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// One iconv descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : mCd(iconv_open(to, from)) {
        if (mCd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(mCd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; on a sequence it cannot convert, appends replacement and
    // skips the input bytes that skip(rest of input) names.
    template <typename Skip>
    std::string Convert(std::string_view in, std::string_view replacement, Skip skip) {
        // Resets the shift state, so a state left by an earlier call cannot change this call's
        // output.
        iconv(mCd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        // This is room for one pass. A result that does not fit only costs an E2BIG round, which
        // appends the buffer and goes on.
        std::vector<char> buffer(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer.data();
            size_t dstLeft = buffer.size();
            size_t rc = iconv(mCd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer.data(), static_cast<size_t>(dst - buffer.data()));
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ (not convertible) or EINVAL (cut off at the end).
            out.append(replacement);
            // Clamped so src never passes the end of the input, even when skip asks for more than
            // is left.
            size_t n = std::min(skip(std::string_view(src, srcLeft)), srcLeft);
            src += n;
            srcLeft -= n;
            // Resets the state again after the skip, so conversion starts cleanly at the next
            // byte.
            iconv(mCd, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t mCd;
};

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

Converter& Decoder() {
    thread_local Converter c(kUtf16, "CP932");
    return c;
}

Converter& Encoder() {
    thread_local Converter c("CP932", kUtf16);
    return c;
}

}  // namespace

QString SjisToQString(std::string_view bytes) {
    static const char16_t kReplacement = 0xFFFD;
    // Skips one byte per bad sequence. For "\x81\x20x", iconv stops at the lead byte 0x81, that
    // byte is skipped, and " x" follows the U+FFFD.
    std::string utf16 =
        Decoder().Convert(bytes, std::string_view(reinterpret_cast<const char*>(&kReplacement), 2),
                          [](std::string_view) -> size_t { return 1; });
    return QString(reinterpret_cast<const QChar*>(utf16.data()),
                   static_cast<qsizetype>(utf16.size() / 2));
}

std::string QStringToSjis(const QString& text) {
    std::string_view utf16(reinterpret_cast<const char*>(text.utf16()),
                           static_cast<size_t>(text.size()) * 2);
    // A character outside the code page becomes one '?', a surrogate pair included.
    return Encoder().Convert(utf16, "?", [](std::string_view rest) -> size_t {
        char16_t unit = 0;
        if (rest.size() >= 2) std::memcpy(&unit, rest.data(), 2);
        // A high surrogate with at least two more bytes after it skips the whole pair (4 bytes),
        // so the pair gives one '?'. Anything else skips one unit. A single byte left at the end
        // gives 2 here, which Convert clamps to 1.
        return (unit >= 0xD800 && unit <= 0xDBFF && rest.size() >= 4) ? 4 : 2;
    });
}
