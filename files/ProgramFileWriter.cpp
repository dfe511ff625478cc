/*
 * Writes the record as a container that holds that one program and returns the writer's result
 * code.
 */
#include "files/ProgramFileWriter.h"

#include "files/ZipLibraryFileWriter.h"

namespace x52718_file
{
int ProgramFileWriter::write(const juce::File& file)
{
    ZipLibraryFileWriter writer;
    writer.addProgramData(*static_cast<const x52718_data::ProgramData*>(record));
    return writer.writeToFile(file);
}
} // namespace x52718_file
