/*
 * Runs one HTTP hop on a pooled libcurl easy handle inside a multi handle. PerformHop sets every
 * option from the HopRequest, and the header and body callbacks fill a HopState with the status,
 * headers and body. Once the final head is complete, PrepareForBody chooses between gzip decoding,
 * discarding a redirect body and reserving space. Pointers into the hop's own data are cleared
 * from the handle before PerformHop returns.
 */
#include "httpclient/transfer.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "httpclient/failure_text.h"
#include "httpclient/gzip_decoder.h"
#include "httpclient/header_names.h"
#include "httpclient/redirect.h"

namespace lumotern::httpclient {
namespace {

// A Content-Length above this is not trusted for reserving memory up front.
constexpr std::size_t kMaxReserve = std::size_t{1} << 30;

// What the callbacks build up while libcurl runs one hop.
struct HopState {
    bool asked_for_gzip = false;
    bool follow_redirects = true;
    // The limit handed to the gzip decoder when the body is decoded.
    std::size_t max_decoded_body = 0;
    bool is_head = false;
    ReceivedResponse response;
    // Set at the blank line that ends the final head; header lines after it are trailers and are
    // ignored.
    bool head_complete = false;
    bool discard_body = false;
    std::optional<GzipDecoder> gzip;
    // Set when a callback aborts the transfer, and reported in place of libcurl's own error text.
    std::string callback_error;
};

int StatusOfLine(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    line.remove_prefix(space + 1);
    int status = 0;
    // Reads at most three digits after the first space: "HTTP/1.1 404 Not Found" gives 404 and
    // "HTTP/2 200" gives 200. A line without a space or digits gives 0.
    std::from_chars(line.data(), line.data() + std::min<std::size_t>(line.size(), 3), status);
    return status;
}

void EraseHeader(ReceivedResponse& response, std::string_view name) {
    std::erase_if(response.headers, [&](const auto& header) { return header.first == name; });
}

// The head is complete: decide how the body is to be taken in.
void PrepareForBody(HopState& state) {
    ReceivedResponse& response = state.response;
    const std::string* encoding = FindHeader(response, "Content-Encoding");
    // Only a gzip encoding the client asked for itself is decoded. The decoded body no longer
    // matches the server's Content-Encoding and Content-Length, so both are removed. A gzip body
    // is decoded even when it belongs to a redirect.
    if (state.asked_for_gzip && encoding != nullptr && EqualsIgnoreCase(TrimBlanks(*encoding), "gzip")) {
        state.gzip.emplace(state.max_decoded_body);
        EraseHeader(response, "Content-Encoding");
        EraseHeader(response, "Content-Length");
        return;
    }
    // RedirectFor is asked with GET only to learn whether the client follows this status, since
    // the method does not change that answer. A body that comes with a non-empty Location is then
    // dropped unread.
    if (const std::string* location = FindHeader(response, "Location");
        state.follow_redirects && RedirectFor(response.status, "GET") && location != nullptr && !location->empty()) {
        state.discard_body = true;
        return;
    }
    // A HEAD answer, a 204 or a 304 carries no body, whatever Content-Length says.
    const bool has_body = !state.is_head && response.status != 204 && response.status != 304;
    if (const std::string* length = FindHeader(response, "Content-Length"); has_body && length != nullptr) {
        std::size_t expected = 0;
        const auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), expected);
        // Reserves only for a parsable length of at most 1 GiB. "abc" or a larger value leaves the
        // body to grow as chunks arrive.
        if (ec == std::errc() && expected <= kMaxReserve) response.body.reserve(expected);
    }
}

void TakeHeaderLine(HopState& state, std::string_view line) {
    ReceivedResponse& response = state.response;
    if (line.starts_with("HTTP/")) {
        // A new head: the first, or the final one after an interim 1xx.
        response = ReceivedResponse{};
        response.status_line = std::string(TrimBlanks(line));
        response.status = StatusOfLine(response.status_line);
        response.headers.reserve(16);
        return;
    }
    if (state.head_complete) return;  // trailers
    if (TrimBlanks(line).empty()) {
        // After an interim 1xx the blank line does not end the head; the next "HTTP/" line starts
        // the head again. A status of 0 from an unparsable line still ends the head, so the body
        // is taken.
        if (response.status >= 200 || response.status == 0) {
            state.head_complete = true;
            PrepareForBody(state);
        }
        return;
    }
    // A line starting with a space or tab continues the previous header's value and is joined to
    // it with one space.
    if ((line.front() == ' ' || line.front() == '\t') && !response.headers.empty()) {
        response.headers.back().second += ' ';
        response.headers.back().second += TrimBlanks(line);
        return;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    response.headers.emplace_back(CanonicalHeaderName(TrimBlanks(line.substr(0, colon))),
                                  std::string(TrimBlanks(line.substr(colon + 1))));
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<HopState*>(user);
    try {
        TakeHeaderLine(state, std::string_view(data, size * count));
    } catch (const std::exception& e) {
        state.callback_error = e.what();
        // Returning a count other than the one received makes libcurl abort the transfer. The
        // exception text is kept for the failure message.
        return 0;
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<HopState*>(user);
    const std::string_view chunk(data, size * count);
    // A discarded body still counts as taken, so libcurl goes on reading the response to its end.
    if (state.discard_body) return chunk.size();
    try {
        if (state.gzip) {
            if (auto fed = state.gzip->Feed(chunk, state.response.body); !fed) {
                state.callback_error = fed.error().message;
                return 0;
            }
        } else {
            state.response.body.append(chunk);
        }
    } catch (const std::exception& e) {
        state.callback_error = e.what();
        return 0;
    }
    return chunk.size();
}

// A body goes out with its Content-Length; POST, PUT and PATCH without one still announce
// "Content-Length: 0", which some servers insist on.
bool SendsContent(const HopRequest& request) {
    if (request.method == "HEAD") return false;
    return request.body || request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
}

// Sets every method-related option, since the pooled handle still holds the previous call's.
void ChooseMethod(CURL* easy, const HopRequest& request) {
    // HTTPGET first clears any POST setup left from the previous call, then NOBODY makes the
    // request a HEAD.
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
        return;
    }
    curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
    const std::string custom(request.method);
    if (SendsContent(request)) {
        const std::string_view body = request.body.value_or(std::string_view(""));  // never a null pointer
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The size is set before the data, so libcurl uses it rather than measuring the text; a
        // body with NUL bytes or no bytes goes out whole. libcurl keeps only the pointer, so the
        // body must outlive the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        // POST needs no custom verb. PUT, PATCH and any other method with a body send their own
        // verb over the POST setup.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method == "POST" ? nullptr : custom.c_str());
        return;
    }
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Every method without content, DELETE for example, goes out as a GET setup with its own verb.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method == "GET" ? nullptr : custom.c_str());
}

// Runs the transfer in its multi handle rather than with curl_easy_perform, so that a cancel
// wakes the wait at once. Returns the transfer's own result.
CURLcode RunTransfer(CURL* easy, CURLM* multi, CancelSignal* cancel, bool& cancelled) {
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    if (cancel != nullptr) cancel->Attach(multi);
    CURLcode result = CURLE_OK;
    for (;;) {
        if (cancel != nullptr && cancel->cancelled()) {
            cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int queued = 0;
            const CURLMsg* message = curl_multi_info_read(multi, &queued);
            // With no transfer still running, the handle's completion message carries its result;
            // without one the hop counts as a receive error.
            result = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
            break;
        }
        // The wait lasts at most 1000 ms, so the cancel flag is checked at least once a second
        // even if no wakeup arrives.
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
    }
    if (cancel != nullptr) cancel->Detach();
    curl_multi_remove_handle(multi, easy);
    return result;
}

long RemainingMilliseconds(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The result is at least 1, because a timeout of 0 tells libcurl never to time out: a deadline
    // already passed by 3 ms gives 1.
    return std::max<long>(1, static_cast<long>(left.count()));
}

}  // namespace

const std::string* FindHeader(const ReceivedResponse& response, std::string_view canonical_name) {
    const auto it = std::find_if(response.headers.begin(), response.headers.end(),
                                 [&](const auto& header) { return header.first == canonical_name; });
    return it == response.headers.end() ? nullptr : &it->second;
}

// Cancellation and an expired deadline are checked before any option is set, so neither case
// touches the handle.
std::expected<ReceivedResponse, TransferFailure> PerformHop(CURL* easy, CURLM* multi, const HopRequest& request) {
    if (request.cancel != nullptr && request.cancel->cancelled()) {
        return std::unexpected(TransferFailure{false, std::string(kCancelledCause), true});
    }
    if (std::chrono::steady_clock::now() >= request.deadline) {
        return std::unexpected(TransferFailure{false, std::string(kHeadTimeoutCause)});
    }
    auto header_list = ToCurlHeaderList(*request.headers, request.ask_for_gzip, SendsContent(request));
    if (!header_list) return std::unexpected(TransferFailure{false, header_list.error().message});

    HopState state;
    state.asked_for_gzip = request.ask_for_gzip;
    state.max_decoded_body = request.max_decoded_body;
    state.follow_redirects = request.follow_redirects;
    state.is_head = request.method == "HEAD";
    char error_text[CURL_ERROR_SIZE] = {};
    // Clearing the URL text makes libcurl derive it (and the effective URL) from the handle anew.
    curl_easy_setopt(easy, CURLOPT_URL, nullptr);
    curl_easy_setopt(easy, CURLOPT_CURLU, request.url);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, header_list->get());
    curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, request.proxy.empty() ? nullptr : std::string(request.no_proxy).c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, RemainingMilliseconds(request.deadline));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, request.verify_tls ? 1L : 0L);
    // 2 makes libcurl check the certificate's name against the host; 0 turns both checks off.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, request.verify_tls ? 2L : 0L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
    ChooseMethod(easy, request);

    bool cancelled = false;
    const CURLcode rc = RunTransfer(easy, multi, request.cancel, cancelled);
    char* effective_url = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective_url) == CURLE_OK && effective_url != nullptr) {
        state.response.url = effective_url;
    }
    // What these point to lives only for this hop; the handle goes back to the pool.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(easy, CURLOPT_CURLU, nullptr);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    if (cancelled) return std::unexpected(TransferFailure{state.head_complete, std::string(kCancelledCause), true});
    // Finish is called only when libcurl succeeded, and a failure there is reported with the head
    // marked complete.
    if (rc == CURLE_OK && state.gzip) {
        if (auto finished = state.gzip->Finish(); !finished) {
            return std::unexpected(TransferFailure{true, finished.error().message});
        }
    }
    if (rc != CURLE_OK) {
        // A callback's own error is preferred, since that error caused the abort. Otherwise the
        // message is built from the code, the error buffer and whether the head was complete.
        const std::string cause = !state.callback_error.empty()
                                      ? state.callback_error
                                      : DescribeCurlFailure(easy, rc, error_text, state.head_complete);
        return std::unexpected(TransferFailure{state.head_complete, cause});
    }
    return std::move(state.response);
}

}  // namespace lumotern::httpclient
