// Feeds arbitrary index files to the index reader. The first input byte
// picks the shape: raw bytes as the whole file, or the bytes after a valid
// header so that the entry reader is reached. Every run must end without a
// crash, and an index that was written back must read again to the same
// entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "fake_platform.h"
#include "logs/index_file.h"
#include "platform/file.h"
#include "support/reporter.h"

namespace norvek {
namespace {

struct Files {
  Files() {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("norvek-index-fuzz-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    logName = (dir / "Mailer.log").string();
    indexName = (dir / "mailer.idx").string();
    std::string log(1500, 'x');
    for (size_t i = 0; i < log.size(); i += 7) log[i] = static_cast<char>(i);
    write(logName, log);
    std::string upper = logName;
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    uint32_t sum = 0;
    for (size_t i = 0; i < 1024; ++i) sum += static_cast<unsigned char>(log[i]);
    header = std::string{4, static_cast<char>(upper.size())} + upper;
    for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    header += std::string{0, 4};       // 1024 bytes summed
    header += std::string(8, '\0');    // nothing read yet
  }
  ~Files() { std::filesystem::remove_all(dir); }

  static void write(const std::string& name, const std::string& bytes) {
    OutputFile out;
    if (out.create(name) != 0 || out.put(bytes) != 0 || out.closeFile() != 0) std::abort();
  }

  std::filesystem::path dir;
  std::string logName, indexName, header;
};

}  // namespace
}  // namespace norvek

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace norvek;
  static Files files;
  static test::FakePlatform platform;
  platform.fakeConsole.record = false;
  platform.dir = "/";
  static Reporter reporter(platform, "Norvek");
  if (size == 0) return 0;
  const uint8_t shape = data[0];
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (shape & 1) bytes = files.header + bytes;
  Files::write(files.indexName, bytes);

  IndexFile index(reporter);
  if (!index.open(files.indexName, files.logName) || !index.readOut()) return 0;
  Date cur;
  for (const IndexEntry& e : index.entries()) {
    if (e.offset < 0 || e.offset >= 1500) std::abort();
    if (index.lookUp(e.date, cur) != e.offset || cur != e.date) std::abort();
  }
  if (shape & 2) {
    // Dates and offsets of a reader going through the log (the offsets
    // stay inside it: one past its end makes the index be made anew).
    for (size_t i = 1; i + 3 < size; i += 4) {
      index.insert(Date{data[i] % 32, data[i + 1] % 13, 2000 + data[i + 2] % 30},
                   data[i + 3] * 5);
    }
  }
  const std::vector<IndexEntry> written = index.entries();
  for (size_t i = 1; i < written.size(); ++i) {
    if (!(written[i - 1].date < written[i].date)) std::abort();
  }
  index.writeOut();

  IndexFile again(reporter);
  if (!again.open(files.indexName, files.logName) || !again.readOut()) std::abort();
  const std::vector<IndexEntry>& reread = again.entries();
  if (reread.size() != written.size()) std::abort();
  for (size_t i = 0; i < written.size(); ++i) {
    if (reread[i].date != written[i].date || reread[i].offset != written[i].offset) std::abort();
  }
  return 0;
}
