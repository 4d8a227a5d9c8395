// The rejected-records log: for each rejected record its number among the
// rejected ones (right-aligned in 7), two blanks and the record as read, a
// line with one blank, one line "          * " + message per message and a
// line with one blank; Windows-1252, CR LF. It is written under a new name
// beside its place and put there whole by finish(); a run that rejects
// nothing leaves no log. Only the first 500 rejected records are written:
// the log is for reading, and the counters still count every one.
#pragma once

#include "platform/TempFile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace importer {

class RejectedLog {
public:
    static constexpr std::int32_t kMaximo = 500;

    explicit RejectedLog(std::string path) : m_path(std::move(path)) {}
    ~RejectedLog();
    RejectedLog(const RejectedLog&) = delete;
    RejectedLog& operator=(const RejectedLog&) = delete;

    // Writes nothing for a record numbered above kMaximo. Failures are
    // raised as platform::Failure.
    void write(std::int32_t numero, const std::string& registro, const std::vector<std::string>& mensajes);
    void finish();

private:
    void line(const std::string& texto);

    std::string m_path;
    platform::TempFile m_temp;
    std::ofstream m_out;
};

}  // namespace importer
