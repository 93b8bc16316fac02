/*
 * Converts CP932 text for terminal output. The locale is checked once for a UTF-8 codeset, then
 * text goes through iconv to UTF-8 or is left as it is, and the print functions write and flush
 * it. ConsoleMain runs a program body and turns any exception into a message on stderr and exit
 * code 1.
 */
#include "corelib/terminal.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <exception>

#include "corelib/assert.h"
#include "corelib/program_dir.h"
#include "formlib/fcreate_error.h"

bool TerminalIsUtf8() {
    // The environment's LC_CTYPE codeset is read once per process and cached in the static.
    static const bool utf8 = [] {
        locale_t loc = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
        if (loc == static_cast<locale_t>(0)) return false;
        const char* codeset = nl_langinfo_l(CODESET, loc);
        bool result =
            codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
        freelocale(loc);
        return result;
    }();
    return utf8;
}

str Cp932ToUtf8(const str& cp932) { return ToUtf8(cp932, "CP932"); }

str ToUtf8(const str& bytes, const char* encoding) {
    iconv_t cd = iconv_open("UTF-8", encoding);
    // When iconv cannot convert from the encoding, the bytes are returned unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
    str out;
    out.reserve(bytes.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buf[1024];
    while (inLeft > 0) {
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        if (r == static_cast<std::size_t>(-1)) {
            // E2BIG only means buf is full; its bytes were appended above, so the loop goes on
            // with an empty buffer.
            if (errno == E2BIG) continue;
            // A byte sequence that is not in the encoding (or one cut off at the end).
            out.push_back('?');
            // One byte is skipped per '?', and conversion resumes at the next byte.
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

str TerminalText(const char* cp932, bool utf8) {
    str text = cp932;
    return utf8 ? Cp932ToUtf8(text) : text;
}

str TerminalText(const char* cp932) { return TerminalText(cp932, TerminalIsUtf8()); }

void TerminalPrint(std::FILE* f, const char* text) {
    str t = TerminalText(text);
    std::fwrite(t.data(), 1, t.size(), f);
    std::fflush(f);
}

void TerminalPrintf(std::FILE* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The formatted text is converted as a whole, so the arguments are converted along with the
    // format.
    str text = vstrfmt(format, args);
    va_end(args);
    TerminalPrint(f, text.c_str());
}

int ConsoleMain(const std::function<int()>& body) {
    auto report = [](const char* message) {
        // Each message gets the program name in front and goes through TerminalPrint, so it is
        // converted like other output.
        TerminalPrint(stderr, (ProgramName() + ": " + message + "\n").c_str());
        return 1;
    };
    try {
        return body();
    } catch (const EFileStreamError& e) {
        return report(e.what());
    } catch (const EAssertionFailed& e) {
        return report(e.what());
    } catch (const std::exception& e) {
        return report(e.what());
    } catch (...) {
        return report("unknown error");
    }
}
