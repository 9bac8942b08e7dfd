// Not yet written.
#include "platform/file_system.h"
#include "platform/failure.h"
namespace keldrim {
struct OpenFileRegistry {};
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;
bool InputFile::atEnd() { fail("not built yet"); }
bool InputFile::nextLine(std::string_view&) { fail("not built yet"); }
std::string InputFile::readLine() { fail("not built yet"); }
int InputFile::peek() { fail("not built yet"); }
void InputFile::advance() { fail("not built yet"); }
std::uint64_t InputFile::offset() const { return 0; }
void InputFile::seek(std::uint64_t) { fail("not built yet"); }
std::size_t InputFile::readAt(std::uint64_t, char*, std::size_t) { fail("not built yet"); }
void InputFile::close() {}
OutputFile::OutputFile(OutputFile&&) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&&) noexcept = default;
OutputFile::~OutputFile() = default;
void OutputFile::writeLine(std::string_view) { fail("not built yet"); }
void OutputFile::write(std::string_view) { fail("not built yet"); }
void OutputFile::close() {}
FileSystem::FileSystem(std::filesystem::path folder) : currentFolder_(std::move(folder)) {}
InputFile FileSystem::openForReading(std::string_view) { fail("not built yet"); }
OutputFile FileSystem::openForWriting(std::string_view) { fail("not built yet"); }
OutputFile FileSystem::openForAppending(std::string_view) { fail("not built yet"); }
void FileSystem::remove(std::string_view) { fail("not built yet"); }
bool FileSystem::exists(std::string_view) const { fail("not built yet"); }
bool FileSystem::sameFile(std::string_view, std::string_view) const { fail("not built yet"); }
std::filesystem::path FileSystem::resolve(std::string_view name) const { return std::filesystem::path(name); }
std::string FileSystem::createPrivateFolder(std::string_view) { fail("not built yet"); }
void FileSystem::removePrivateFolder(std::string_view) noexcept {}
}  // namespace keldrim
