// One history list of the help browser (back or forward): pages newest
// first, at most nine. A page is its title, its address (TAG) and the frame
// it was shown in (FRAME, empty for the whole window).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace help {

struct HelpPage {
    std::string titulo;
    std::string tag;
    std::string frame;
};

class HelpHistory {
public:
    static constexpr std::size_t kMaxEntries = 9;

    // Puts the page in front, dropping the oldest beyond nine; nothing when
    // the newest page's address already contains this address (a page is not
    // pushed twice in a row). True when the page was added.
    bool push(const HelpPage& page);
    // Drops the n newest pages (all of them when n is larger).
    void dropNewest(std::size_t n);
    void clear() { m_pages.clear(); }

    bool empty() const { return m_pages.empty(); }
    std::size_t size() const { return m_pages.size(); }
    const HelpPage& at(std::size_t index) const { return m_pages.at(index); }  // 0 is the newest
    const std::vector<HelpPage>& pages() const { return m_pages; }

private:
    std::vector<HelpPage> m_pages;
};

// An address without the one "#" it may end with: the help manager adds it
// for an empty marker, and a reload must not keep it.
std::string strFormatearURL(const std::string& p_strURL);

}  // namespace help
