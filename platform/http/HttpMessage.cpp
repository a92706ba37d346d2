#include "HttpMessage.h"

#include <cctype>
#include <charconv>

namespace {

[[noreturn]] void refuseLargeBody()
{
    throw Error("Response body exceeds " + decimal(std::uint64_t{maxBodyBytes}) + " bytes");
}

// Counts the status and header lines of one answer against the bounds of the header
// section, so that a server sending header lines without end is cut off early.
class HeaderBudget {
public:
    // The empty line that ends a header section adds its bytes but is no header line.
    void take(std::size_t bytes, bool emptyLine)
    {
        bytes_ += bytes;
        if (!emptyLine) ++lines_;
        if (bytes_ > maxHeaderBytes)
            throw Error("Response headers exceed " + decimal(std::uint64_t{maxHeaderBytes}) + " bytes");
        if (lines_ > maxHeaderLines)
            throw Error("Response headers exceed " + decimal(std::uint64_t{maxHeaderLines}) + " lines");
    }

private:
    std::size_t bytes_ = 0;
    std::size_t lines_ = 0;
};

bool equalNoCase(const Text& a, const Text& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

Text trimSpaces(const Text& text)
{
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == Text::npos) return {};
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// A decimal integer that must be the whole text, spaces around it allowed.
bool parseInteger(const Text& text, long long& value)
{
    Text trimmed = trimSpaces(text);
    if (trimmed.empty()) return false;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (*first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

// Reads through a buffer of its own on top of the source.
class AnswerReader {
public:
    explicit AnswerReader(ByteSource& source) : source_(source) {}

    // A line ended by LF; a CR before the LF is dropped. A connection closed before any
    // byte of the line raises; one closed inside a line ends it.
    Text line()
    {
        std::size_t before = consumed_;
        Text result = nextLine();
        lastLineBytes_ = consumed_ - before;
        return result;
    }

    // The bytes the last line took from the answer, its line end included.
    std::size_t lastLineBytes() const { return lastLineBytes_; }

    // Up to count bytes onto body; fewer when the connection closes first.
    void bytes(std::size_t count, Text& body)
    {
        while (count > 0) {
            if (pos_ == buffer_.size() && !fill()) return;
            std::size_t take = std::min(count, buffer_.size() - pos_);
            append(body, take);
            count -= take;
        }
    }

    void untilClosed(Text& body)
    {
        while (pos_ < buffer_.size() || fill()) append(body, buffer_.size() - pos_);
    }

    bool closed() const { return closed_; }

private:
    Text nextLine()
    {
        Text result;
        while (true) {
            if (pos_ == buffer_.size() && !fill()) {
                if (result.empty()) throw Error("Connection Closed Gracefully.");
                return result;
            }
            std::size_t feed = buffer_.find('\n', pos_);
            std::size_t end = feed == Text::npos ? buffer_.size() : feed;
            result.append(buffer_, pos_, end - pos_);
            std::size_t next = feed == Text::npos ? buffer_.size() : feed + 1;
            consumed_ += next - pos_;
            pos_ = next;
            if (result.size() > maxLineBytes) throw Error("Max line length exceeded.");
            if (feed != Text::npos) {
                if (!result.empty() && result.back() == '\r') result.pop_back();
                return result;
            }
        }
    }

    bool fill()
    {
        if (closed_) return false;
        char chunk[8192];
        std::size_t got = source_.read(chunk, sizeof(chunk));
        if (got == 0) {
            closed_ = true;
            return false;
        }
        buffer_.erase(0, pos_);
        pos_ = 0;
        buffer_.append(chunk, got);
        return true;
    }

    void append(Text& body, std::size_t count)
    {
        if (body.size() + count > maxBodyBytes) refuseLargeBody();
        body.append(buffer_, pos_, count);
        pos_ += count;
    }

    ByteSource& source_;
    Text buffer_;
    std::size_t pos_ = 0;
    bool closed_ = false;
    std::size_t consumed_ = 0;  // by lines, for the header bounds
    std::size_t lastLineBytes_ = 0;
};

// A status or header line, counted against the bounds of the header section. The
// length of the line is checked first, so "Max line length exceeded." wins for one line.
Text headerLine(AnswerReader& reader, HeaderBudget& budget)
{
    Text line = reader.line();
    budget.take(reader.lastLineBytes(), line.empty());
    return line;
}

void readHeaders(AnswerReader& reader, HttpAnswer& answer, HeaderBudget& budget)
{
    while (true) {
        Text line = headerLine(reader, budget);
        if (line.empty()) return;
        std::size_t colon = line.find(':');
        if (colon == Text::npos) {
            answer.headers.emplace_back(trimSpaces(line), Text());
            continue;
        }
        answer.headers.emplace_back(trimSpaces(line.substr(0, colon)), trimSpaces(line.substr(colon + 1)));
    }
}

void readChunked(AnswerReader& reader, Text& body)
{
    while (true) {
        Text sizeLine = reader.line();
        Text digits = trimSpaces(sizeLine.substr(0, sizeLine.find(';')));
        unsigned long long size = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            throw Error("Invalid chunk size: " + serverTextForMessage(digits));
        if (size == 0) break;
        if (size > maxBodyBytes) refuseLargeBody();
        reader.bytes(static_cast<std::size_t>(size), body);
        // Cut short inside the chunk: not the whole list, so no answer at all.
        if (reader.closed()) throw Error("Connection Closed Gracefully.");
        reader.line();  // the CR LF after the chunk's data
    }
    // Trailer lines, up to the empty line that ends the answer.
    while (!reader.closed() && !reader.line().empty()) {
    }
}

void readBody(AnswerReader& reader, HttpAnswer& answer)
{
    long long length = -1;
    if (!parseInteger(answer.header("Content-Length"), length)) length = -1;
    if (length > 0) {
        if (static_cast<unsigned long long>(length) > maxBodyBytes) refuseLargeBody();
        reader.bytes(static_cast<std::size_t>(length), answer.body);
    } else if (answer.header("Transfer-Encoding").find("chunked") != Text::npos) {
        readChunked(reader, answer.body);
    } else if (length == 0 || answer.code == 204) {
        // no body
    } else {
        reader.untilClosed(answer.body);
    }
    answer.peerClosed = reader.closed();
}

}  // namespace

Text serverTextForMessage(const Text& text)
{
    std::size_t keep = 0;
    while (keep < text.size()) {
        std::size_t width = isLeadByte(static_cast<unsigned char>(text[keep])) && keep + 1 < text.size() ? 2 : 1;
        if (keep + width > maxServerTextBytes) break;
        keep += width;
    }
    Text shown = text.substr(0, keep);
    for (char& byte : shown)
        if (static_cast<unsigned char>(byte) < 32) byte = ' ';
    return keep < text.size() ? shown + "..." : shown;
}

HttpAddress parseHttpAddress(const Text& address)
{
    const Text scheme = "http://";
    if (address.compare(0, scheme.size(), scheme) != 0) throw Error("Unsupported address: " + address);
    Text rest = address.substr(scheme.size());
    HttpAddress result;
    std::size_t slash = rest.find('/');
    Text authority = rest.substr(0, slash);
    if (slash != Text::npos) result.path = rest.substr(slash);
    std::size_t colon = authority.find(':');
    result.host = authority.substr(0, colon);
    if (colon != Text::npos) {
        long long port = 0;
        if (!parseInteger(authority.substr(colon + 1), port) || port < 1 || port > 65535)
            throw Error("Invalid port in address: " + address);
        result.port = static_cast<int>(port);
    }
    if (result.host.empty()) throw Error("No host in address: " + address);
    return result;
}

Text buildGetRequest(const HttpAddress& address)
{
    Text host = address.host;
    if (address.port != 80) host.append(":").append(decimal(address.port));
    Text request = "GET " + address.path + " HTTP/1.1\r\n";
    request += "Content-Type: text/html\r\n";
    request += "Host: " + host + "\r\n";
    request += "Accept: text/html, */*\r\n";
    request += "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
    request += "\r\n";
    return request;
}

Text HttpAnswer::header(const Text& name) const
{
    for (const auto& [key, value] : headers)
        if (equalNoCase(key, name)) return value;
    return {};
}

bool HttpAnswer::hasHeader(const Text& name) const
{
    for (const auto& entry : headers)
        if (equalNoCase(entry.first, name)) return true;
    return false;
}

bool HttpAnswer::keepsConnection() const { return !peerClosed && !equalNoCase(header("Connection"), "close"); }

int statusCodeOf(const Text& statusLine)
{
    std::size_t first = statusLine.find(' ');
    if (first == Text::npos) return -1;
    std::size_t end = statusLine.find(' ', first + 1);
    Text word = statusLine.substr(first + 1, end == Text::npos ? Text::npos : end - first - 1);
    long long code = 0;
    if (word.empty() || !parseInteger(word, code) || code < -2147483647 || code > 2147483647) return -1;
    return static_cast<int>(code);
}

HttpAnswer readAnswer(ByteSource& source, StringList& cookies)
{
    AnswerReader reader(source);
    HeaderBudget budget;  // shared by the skipped 100 answers and the final one
    HttpAnswer answer;
    do {
        answer = HttpAnswer();
        answer.statusLine = headerLine(reader, budget);
        answer.code = statusCodeOf(answer.statusLine);
        readHeaders(reader, answer, budget);
    } while (answer.code == 100);

    for (const auto& [name, value] : answer.headers)
        if (equalNoCase(name, "Set-cookie") || equalNoCase(name, "Set-cookie2")) cookies.add(value);

    bool success = answer.code >= 200 && answer.code <= 299 && !answer.hasHeader("Location");
    if (!success) source.limitTo(errorBodyMs);
    readBody(reader, answer);
    if (!success) throw Error(serverTextForMessage(answer.statusLine));
    return answer;
}
