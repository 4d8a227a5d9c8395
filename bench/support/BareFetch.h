// The baseline of the download benchmarks: one file fetched by libcurl
// alone (passive FTP as our network layer asks for it) straight to disk.
#pragma once

#include <curl/curl.h>

#include <cstdio>
#include <string>

namespace benchsupport {

inline bool bareCurlFetch(const std::string& url, const std::string& localPath)
{
    std::FILE* file = std::fopen(localPath.c_str(), "wb");
    if (!file) return false;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* out) {
        return std::fwrite(data, size, count, static_cast<std::FILE*>(out)) * size;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_cleanup(curl);
    std::fclose(file);
    return ok;
}

}  // namespace benchsupport
