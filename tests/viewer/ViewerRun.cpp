#include "ViewerRun.h"

#include <filesystem>
#include <fstream>

namespace vyn::test {

const std::string kIntoTheViewer =
    "wait 1 key Enter waitfor \"" + kDemoMenuText + "\" wait 4 key 3 "
    "waitfor \"the demo, press the Esc key from the VYN PanelSight Menu.\" wait 0.5 key Enter "
    "waitfor \"to return to the VYN Research Demo, press the Esc key\" wait 0.5 key Enter "
    "waitfor \"" + kViewerMenuText + "\" ";

ViewerResult runViewer(const std::string& script, const ViewerRunSetUp& setUp) {
    TempFolder folder;
    const std::string dumps = folder.file("dumps"), work = folder.file("work");
    std::filesystem::create_directory(dumps);
    std::filesystem::create_directory(work);
    for (const auto& [name, content] : setUp.files) std::ofstream(work + "/" + name, std::ios::binary) << content;
    for (const auto& [name, target] : setUp.links) std::filesystem::create_symlink(target, work + "/" + name);
    std::vector<std::string> args{"--headless", "--keys", dumpsInto(script, dumps), "--tones", folder.file("tones.log")};
    args.insert(args.end(), setUp.args.begin(), setUp.args.end());
    ViewerResult result{runVyndemo(args, setUp.environment, work), {}, {}, parseToneLog(readFile(folder.file("tones.log")))};
    for (const auto& entry : std::filesystem::directory_iterator(dumps))
        result.dumps[entry.path().filename().string()] = parseDump(readFile(entry.path().string()));
    for (const auto& entry : std::filesystem::directory_iterator(work))
        if (!entry.is_symlink()) result.files[entry.path().filename().string()] = readFile(entry.path().string());
    return result;
}

}  // namespace vyn::test
