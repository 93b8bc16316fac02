// Evolay: the kana layout search. This build offers the batch mode only.
#include <cstdio>
#include <string>

#include "corelib/terminal.h"
#include "evolay/app/batch.h"
#include "evolay/app/batch_options.h"

int main(int argc, char** argv) {
    TBatchOptions opt;
    std::string message;
    int code = ParseBatchArgs(argc, argv, opt, message);
    if (code >= 0) {
        std::fputs(message.c_str(), code == 0 ? stdout : stderr);
        return code;
    }
    return ConsoleMain([&] { return RunBatch(opt); });
}
