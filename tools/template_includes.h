// Page templates share parts: "<!--#include NAME-->" in a template stands
// for the whole of the file NAME beside it, so that the wall and the detail
// page style their tiles from one source.
#ifndef REELBOARD_TOOLS_TEMPLATE_INCLUDES_H_
#define REELBOARD_TOOLS_TEMPLATE_INCLUDES_H_

#include <string>
#include <string_view>

struct ExpandedTemplate {
  std::string text;
  std::string error;  // empty when every include was found
};

// Replaces every include of `text` by the file it names in `folder`. An
// included file includes nothing further.
ExpandedTemplate ExpandIncludes(std::string_view text, const std::string& folder);

#endif  // REELBOARD_TOOLS_TEMPLATE_INCLUDES_H_
