#include <cstdlib>

#include "editor/model/support/text/token_parser.hpp"

using namespace vumo::editor;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const TParseDelimiters blanks("\a\t ");
    const QStringList lines = SplitLines(QString::fromLatin1(data, static_cast<qsizetype>(size)));
    for (const bool required : {false, true}) {
        for (TParser parser(lines); !parser.Finished();) {
            const QString token = parser.NextToken(blanks, required);
            if (FindDelimiter(token, blanks) >= 0 || (token.isEmpty() && !parser.Finished())) {
                std::abort();
            }
        }
    }
    for (TParser parser(lines); !parser.Finished(); parser.SkipLine()) {
        QStringList output;
        parser.NextTokenList(output, TParseDelimiters(";"));
    }
    return 0;
}
