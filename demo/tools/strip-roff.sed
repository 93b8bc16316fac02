# Reduces a manual page source (roff) to its running text, one output line per
# input line of text. Requests and macros are dropped, except those whose
# arguments are text (headings, font macros); escapes are removed. The result
# only has to keep the Japanese text intact: Latin words, numbers and symbols
# become blanks later in the pipeline anyway.

# comments
/^[.'][[:space:]]*\\"/d
/^\.[[:space:]]*$/d
# macros whose arguments are text: keep the arguments
s/^\.\(SH\|SS\|B\|I\|BR\|RB\|IR\|RI\|BI\|IB\|SM\|SB\)[[:space:]]\+//
t text
# every other request or macro line goes
/^[.']/d
:text
# in-line comments
s/\\".*$//
# font, size and named-character escapes
s/\\f\[[^]]*\]//g
s/\\f([A-Za-z0-9][A-Za-z0-9]//g
s/\\f[A-Za-z0-9]//g
s/\\s[-+]\?[0-9]//g
s/\\([A-Za-z0-9][A-Za-z0-9]/ /g
s/\\\[[^]]*\]/ /g
s/\\\*(..//g
s/\\\*\[[^]]*\]//g
s/\\\*.//g
s/\\[&,\/|^%:]//g
s/\\e/\\/g
s/\\-/-/g
s/\\\(.\)/\1/g
s/"//g
