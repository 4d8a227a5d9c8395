// The scratch installation a benchmark runs in: its own folder under the
// system's temporary folder (removed at the end), the build's program folder,
// the reference services loaded as the program loads them at start, the
// validation engine, the errors manager, a new user database, and a user
// interface that answers every box with its default and counts them.
#pragma once

#include <cstdint>
#include <string>

namespace data {
class clsInterfazAlmacDAO36;
}

namespace benchsupport {

class Installation {
public:
    // The process's one installation, made on first use; `name` names its folder.
    static Installation& get(const std::string& name);

    const std::string& folder() const { return m_folder; }
    // Where the books of returns are kept.
    std::string booksFolder() const { return m_folder + "/Datos"; }
    std::string programFile(const std::string& name) const;
    // The reference database the services were loaded from, open read-only.
    data::clsInterfazAlmacDAO36& reference() const;
    // Boxes answered since the installation was made.
    std::int64_t boxes() const;
    // A copy of an output kept as `name` in the folder OSTRELO_BENCH_KEEP
    // names, when it is set, so that the outputs of two builds can be compared
    // once the installation is gone.
    void keep(const std::string& path, const std::string& name) const;

    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

private:
    explicit Installation(const std::string& name);
    std::string m_folder;
};

// The process's peak resident memory so far, in megabytes.
double peakMegabytes();
// CPU seconds (user and system, every thread) this process has used so far,
// and those of the children it has waited for.
double cpuSeconds();
double childrenCpuSeconds();

}  // namespace benchsupport
