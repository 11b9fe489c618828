// The table of data files: the input is the list file datfiler.brl, read at
// start-up; the files it names are then looked up and opened as menu leaves
// open them.
#include "FuzzSupport.h"

#include "services/DataFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/datfiler.brl"), fuzz::bytesOf(data, size));
    auto s = inst.state();
    FUZZ_CHECK(services::buildDataFileTable(*s));
    FUZZ_CHECK(s->dataFileCount >= 0 && s->dataFileCount <= ProgramState::kMaxDataFiles);
    FUZZ_CHECK(s->praiseFileCount >= 0 && s->praiseFileCount <= ProgramState::kMaxPraiseFiles);
    for (int i = 1; i <= s->dataFileCount; ++i) {
        const QString name = s->dataFileTable[i];
        const int index = services::dataFileIndexOf(*s, name);
        FUZZ_CHECK(index >= 1 && index <= ProgramState::kMaxDataFiles);
        if (i <= 3) {
            s->currentDataFile = name;
            services::checkDataFile(*s, name); // none of them exists: a message, no item
        }
    }
    return 0;
}
