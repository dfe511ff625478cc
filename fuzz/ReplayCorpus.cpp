// Feeds every file of the corpus to the target its folder is named after, so the normal build
// catches a regression on the inputs fuzzing found without running the fuzzer.
#include "fuzz/FuzzTargets.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const auto scratch = fuzz::prepareProcess();

    const juce::File corpus(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));
    int missing = 0;
    for (const auto& target : fuzz::targets())
    {
        const auto folder = corpus.getChildFile(target.name);
        const auto inputs = folder.findChildFiles(juce::File::findFiles, false);
        if (inputs.isEmpty())
        {
            std::fprintf(stderr, "%s: no seed inputs in %s\n", target.name, folder.getFullPathName().toRawUTF8());
            ++missing;
            continue;
        }
        for (const auto& input : inputs)
        {
            juce::MemoryBlock bytes;
            if (! input.loadFileAsData(bytes))
            {
                ++missing;
                continue;
            }
            target.run(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
        }
        std::printf("%s: %d inputs\n", target.name, inputs.size());
    }
    scratch.deleteRecursively();
    return missing == 0 ? 0 : 1;
}
