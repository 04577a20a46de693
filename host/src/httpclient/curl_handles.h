/*
 * Gives each libcurl object kind a std::unique_ptr alias whose deleter calls libcurl's own cleanup
 * or free function, so handles, URL parsers, header lists and libcurl-allocated strings are
 * released on every return path.
 */
#pragma once

#include <curl/curl.h>

#include <memory>

namespace lumotern::httpclient {

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
struct ShareDeleter {
    void operator()(CURLSH* h) const { curl_share_cleanup(h); }
};
struct UrlDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
// For strings that libcurl allocates, such as the output of curl_url_get; they go back through
// curl_free.
struct CurlStringDeleter {
    void operator()(char* s) const { curl_free(s); }
};

using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using ShareHandle = std::unique_ptr<CURLSH, ShareDeleter>;
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

}  // namespace lumotern::httpclient
