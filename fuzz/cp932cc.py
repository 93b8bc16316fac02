#!/usr/bin/env python3
"""Compiler launcher that lets clang build our sources as GCC does.

The project compiles every source with GCC's -fexec-charset=CP932, so a
Japanese literal "記録" becomes its CP932 bytes. clang accepts no execution
character set but UTF-8. This launcher (CMAKE_CXX_COMPILER_LAUNCHER of the
fuzz build) keeps a mirror of the source tree in <build>/cp932-src in which
every narrow string or character literal holding non-ASCII characters is
rewritten into octal byte escapes of its CP932 form ("\\213\\114", always three
digits so that a following digit is never swallowed). It then compiles the
mirrored file with the include folders of the tree pointed at the mirror, drops
-fexec-charset, and maps the dependency file back onto the real sources.

u8, u, U and L literals are left alone (GCC does not convert them either).

A compilation whose last -fexec-charset is UTF-8 (the targets the CMake
helpers mark UTF8 or QT) keeps its literals as they are, as GCC does: it
compiles the real sources and headers, not the mirror. A file holding a
character that CP932 lacks (such a file belongs to UTF-8 targets) is mirrored
as an #error naming the character, so only a CP932 compilation that includes
it fails, again as with GCC.

Usage as a launcher:  cp932cc.py <compiler> <compiler arguments...>
Usage to rewrite one file (prints the result):  cp932cc.py --rewrite FILE
"""

import os
import subprocess
import sys

SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CODE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inc', '.ipp')
SKIP_DIRS = {'.git', 'corpus'}
SCRIPT_TIME = os.stat(os.path.abspath(__file__)).st_mtime

_cache = {}


def cp932_bytes(ch):
    """The CP932 bytes of one character as glibc's iconv (GCC's converter) gives them."""
    got = _cache.get(ch)
    if got is not None:
        return got
    try:
        got = ch.encode('cp932')
    except UnicodeEncodeError:
        # Python's table lacks a few mappings glibc has (U+2014, U+00A5, U+203E).
        run = subprocess.run(['iconv', '-f', 'UTF-8', '-t', 'CP932'], input=ch.encode('utf-8'),
                             capture_output=True)
        if run.returncode != 0:
            raise ValueError('character U+%04X has no CP932 form' % ord(ch))
        got = run.stdout
    _cache[ch] = got
    return got


def _escape_body(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            out.append(body[i:i + 2])
            i += 2
            continue
        if ord(c) > 127:
            out.append(''.join('\\%03o' % b for b in cp932_bytes(c)))
        else:
            out.append(c)
        i += 1
    return ''.join(out)


def rewrite(text, name='<text>'):
    """Returns text with every plain narrow literal's non-ASCII characters as CP932 escapes."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == '/' and text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(text[i:j])
            i = j
        elif c == '/' and text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(text[i:j])
            i = j
        elif c.isdigit() or (c == '.' and i + 1 < n and text[i + 1].isdigit()):
            # A preprocessing number, with digit separators (1'000) and exponents.
            j = i + 1
            while j < n:
                d = text[j]
                if d.isalnum() or d in '_.':
                    j += 1
                elif d == "'" and j + 1 < n and (text[j + 1].isalnum() or text[j + 1] == '_'):
                    j += 1
                elif d in '+-' and text[j - 1] in 'eEpP':
                    j += 1
                else:
                    break
            out.append(text[i:j])
            i = j
        elif c.isalpha() or c == '_':
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] == '_'):
                j += 1
            ident = text[i:j]
            if j < n and text[j] == '"' and ident in ('R', 'u8R', 'uR', 'UR', 'LR'):
                start = text.index('(', j)
                delim = text[j + 1:start]
                end = text.index(')' + delim + '"', start) + len(delim) + 2
                raw = text[i:end]
                if ident == 'R' and any(ord(ch) > 127 for ch in raw):
                    raise ValueError('%s: raw string with non-ASCII text is not supported' % name)
                out.append(raw)
                i = end
            elif j < n and text[j] in '"\'' and ident in ('u8', 'u', 'U', 'L'):
                end = _literal_end(text, j, name)
                out.append(text[i:end])
                i = end
            else:
                out.append(ident)
                i = j
        elif c in '"\'':
            end = _literal_end(text, i, name)
            if end == i + 1:
                out.append(c)
                i += 1
                continue
            body = text[i + 1:end - 1]
            if any(ord(ch) > 127 for ch in body):
                body = _escape_body(body)
            out.append(c + body + c)
            i = end
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def _literal_end(text, i, name):
    quote = text[i]
    j = i + 1
    while j < len(text) and text[j] != quote:
        if text[j] == '\n':
            # An apostrophe in a preprocessor line (#error don't) is not a literal.
            return i + 1
        j += 2 if text[j] == '\\' else 1
    if j >= len(text):
        raise ValueError('%s: unterminated literal' % name)
    return j + 1


def _write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temp = '%s.%d.tmp' % (path, os.getpid())
    with open(temp, 'wb') as f:
        f.write(data)
    os.replace(temp, path)


def sync_mirror(mirror, build_dir):
    """Brings every code file of the tree into the mirror when its source is newer."""
    for root, dirs, files in os.walk(SOURCE_ROOT):
        dirs[:] = [d for d in dirs
                   if d not in SKIP_DIRS and not d.startswith('build')
                   and os.path.join(root, d) != build_dir]
        rel = os.path.relpath(root, SOURCE_ROOT)
        for f in files:
            if not f.endswith(CODE_ENDINGS):
                continue
            src = os.path.join(root, f)
            dst = os.path.normpath(os.path.join(mirror, rel, f))
            # The mirror file carries its source's time stamp: any other time
            # (a newer edit, or an older file put back) means it is stale.
            src_time = os.stat(src).st_mtime_ns
            try:
                dst_stat = os.stat(dst)
                if dst_stat.st_mtime_ns == src_time and dst_stat.st_ctime >= SCRIPT_TIME:
                    continue
            except OSError:
                pass
            with open(src, encoding='utf-8') as fh:
                text = fh.read()
            try:
                mirrored = rewrite(text, src)
            except ValueError as e:
                why = str(e) if src in str(e) else '%s: %s' % (src, e)
                mirrored = '#error "%s"\n' % why.replace('"', "'")
            _write_if_changed(dst, mirrored.encode('utf-8'))
            os.utime(dst, ns=(src_time, src_time))


def _in_tree(path, build_dir):
    p = os.path.abspath(path)
    if not (p == SOURCE_ROOT or p.startswith(SOURCE_ROOT + os.sep)):
        return False
    rel = os.path.relpath(p, SOURCE_ROOT)
    return not rel.split(os.sep)[0].startswith('build') and not p.startswith(build_dir + os.sep)


def _to_mirror(path, mirror, build_dir):
    if not _in_tree(path, build_dir):
        return path
    return os.path.join(mirror, os.path.relpath(os.path.abspath(path), SOURCE_ROOT))


def _wants_utf8(args):
    """True when the command's last -fexec-charset (the one GCC obeys) is UTF-8."""
    charsets = [a.split('=', 1)[1] for a in args if a.startswith('-fexec-charset=')]
    return bool(charsets) and charsets[-1].upper().replace('-', '') == 'UTF8'


def launch(argv):
    build_dir = os.getcwd()
    mirror = os.path.join(build_dir, 'cp932-src')
    utf8 = _wants_utf8(argv[1:])
    args = [a for a in argv[1:] if not a.startswith('-fexec-charset=')]
    # clang 14 with libstdc++ 12 cannot constant-initialise std::string
    # members, which GCC does for our constinit channel objects; there they are
    # initialised dynamically instead (nothing in a fuzz target prints before
    # main).
    args.append('-Dconstinit=')
    args.append('-Wno-keyword-macro')
    if '-c' not in args or utf8:
        return subprocess.call([argv[0]] + args)
    sync_mirror(mirror, build_dir)

    out = []
    depfile = None
    i = 0
    while i < len(args):
        a = args[i]
        if a in ('-I', '-isystem', '-iquote') and i + 1 < len(args):
            out += [a, _to_mirror(args[i + 1], mirror, build_dir)]
            i += 2
            continue
        if a == '-MF' and i + 1 < len(args):
            depfile = args[i + 1]
            out += [a, depfile]
            i += 2
            continue
        if a.startswith('-I') and len(a) > 2:
            out.append('-I' + _to_mirror(a[2:], mirror, build_dir))
        elif a.startswith('-isystem') and len(a) > 8:
            out.append('-isystem' + _to_mirror(a[8:], mirror, build_dir))
        elif not a.startswith('-') and a.endswith(CODE_ENDINGS) and os.path.exists(a):
            out.append(_to_mirror(a, mirror, build_dir))
        else:
            out.append(a)
        i += 1

    rc = subprocess.call([argv[0]] + out)
    if rc == 0 and depfile and os.path.exists(depfile):
        with open(depfile, encoding='utf-8', errors='surrogateescape') as f:
            deps = f.read()
        deps = deps.replace(mirror + os.sep, SOURCE_ROOT + os.sep)
        with open(depfile, 'w', encoding='utf-8', errors='surrogateescape') as f:
            f.write(deps)
    return rc


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--rewrite':
        with open(sys.argv[2], encoding='utf-8') as f:
            sys.stdout.write(rewrite(f.read(), sys.argv[2]))
        return 0
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    return launch(sys.argv[1:])


if __name__ == '__main__':
    sys.exit(main())
