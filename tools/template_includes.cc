/*
 * Expands markers of the form <!--#include NAME --> in a template by splicing in the named file
 * from the given folder. Only one level is allowed: an included file that holds a marker is an
 * error. On the first error the function returns with error set and the text expanded so far.
 */
#include "tools/template_includes.h"

#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace {

constexpr std::string_view kIncludeStart = "<!--#include ";
constexpr std::string_view kIncludeEnd = "-->";

}  // namespace

ExpandedTemplate ExpandIncludes(std::string_view text, const std::string& folder) {
  ExpandedTemplate expanded;
  size_t done = 0;
  // Each search resumes after the previous marker, so text already spliced in is never scanned
  // again.
  for (size_t start = text.find(kIncludeStart); start != std::string_view::npos;
       start = text.find(kIncludeStart, done)) {
    const size_t nameStart = start + kIncludeStart.size();
    const size_t end = text.find(kIncludeEnd, nameStart);
    if (end == std::string_view::npos) {
      expanded.error = "an include without its closing " + std::string(kIncludeEnd);
      return expanded;
    }
    const std::string name(platform::TrimAsciiSpace(text.substr(nameStart, end - nameStart)));
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::ostringstream part;
    part << in.rdbuf();
    // Tests the input stream itself, so only a file that could not be opened fails here; an empty
    // file splices in nothing.
    if (!in) {
      expanded.error = "cannot read the included file " + name;
      return expanded;
    }
    if (part.str().find(kIncludeStart) != std::string::npos) {
      expanded.error = "the included file " + name + " includes another";
      return expanded;
    }
    expanded.text.append(text.substr(done, start - done));
    expanded.text += part.str();
    done = end + kIncludeEnd.size();
  }
  expanded.text.append(text.substr(done));
  return expanded;
}
