// Addresses of the kit server. A route address is the server's base, "index.php?r=", the route, and then
// "&name=value" for each parameter in the order given:
//
//   Path path("https://kit.example/");
//   path.route("getAuth/index", {{"key", key}, {"install", "false"}, {"udid", std::nullopt}});
//   // https://kit.example/index.php?r=getAuth/index&key=...&install=false&udid=null
//
// A missing value is written as "null". Values come from the server and from other apps' files, so each is
// percent-encoded (a "," stays, for the comma-joined lists the server expects); a picture name keeps its "/"
// and has everything else outside the plain characters encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace com::corvane {

struct Param {
    std::string name;
    std::optional<std::string> value;  // nullopt: "null"
};

class Path {
  public:
    // `base` is the server's address; a missing trailing "/" is added.
    explicit Path(std::string base);

    const std::string& base() const { return base_; }
    // base + "index.php?r="
    std::string url() const;
    // base + "images/uploads/" + the picture's name.
    std::string icon(std::string_view name) const;
    std::string route(std::string_view route, const std::vector<Param>& params) const;

  private:
    std::string base_;
};

}  // namespace com::corvane
