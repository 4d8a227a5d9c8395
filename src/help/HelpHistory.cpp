/*
 * Keeps a bounded list of visited pages with the newest in front, and cleans addresses of a final
 * "#".
 */
#include "help/HelpHistory.h"

#include <algorithm>

namespace help {

bool HelpHistory::push(const HelpPage& page)
{
    if (!m_pages.empty() && m_pages.front().tag.find(page.tag) != std::string::npos) return false;
    while (m_pages.size() >= kMaxEntries) m_pages.pop_back();
    m_pages.insert(m_pages.begin(), page);
    return true;
}

void HelpHistory::dropNewest(std::size_t n)
{
    // The count is capped first, because an iterator past the end would be undefined behaviour.
    m_pages.erase(m_pages.begin(), m_pages.begin() + static_cast<std::ptrdiff_t>(std::min(n, m_pages.size())));
}

std::string strFormatearURL(const std::string& p_strURL)
{
    if (!p_strURL.empty() && p_strURL.back() == '#') return p_strURL.substr(0, p_strURL.size() - 1);
    return p_strURL;
}

}  // namespace help
