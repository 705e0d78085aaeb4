// The desktop's store-rating request: which addresses may reach the URL opener, and how they reach it.
#include "app/StoreRating.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

TEST(StoreRatingTest, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        std::string url;
        bool openable;
    };
    // An address needs an http or https scheme with something after it. A leading dash could be
    // read as an option by the opener, and spaces, line breaks and control characters are refused.
    // The last entry is 20 + 2100 = 2120 characters, which is over the length limit.
    const Case cases[] = {
        {"https://store.example.com/app/stackworks?review=1", true},
        {"http://example.com/rate", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string("https://example.com/\x7f"), false},
        {"https://example.com/" + std::string(2100, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreRating::IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(StoreRatingTest, TheAddressGoesToTheOpenerAsOneArgumentAndNothingOpensWithoutOne) {
    std::vector<std::vector<std::string>> launched;
    // Stands in for starting a process: it records each argument list and reports success.
    auto launcher = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    EXPECT_FALSE(StoreRating("", launcher).Show());
    EXPECT_FALSE(StoreRating("ftp://example.com/x; rm -rf ~", launcher).Show());
    EXPECT_TRUE(launched.empty());

    // The query holds characters a shell would act on; they must arrive unchanged in a single
    // argument, with no shell in between.
    const std::string url = "https://example.com/rate?game=stackworks&x=$(id)";
    EXPECT_TRUE(StoreRating(url, launcher).Show());
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(StoreRatingTest, AnOpenerThatCannotStartIsReportedAsNotShown) {
    EXPECT_FALSE(StoreRating("https://example.com/rate", [](const std::vector<std::string>&) {
                     return false;
                 }).Show());
    // An empty list names no program, and an unknown program must be reported to the caller even
    // though the child is detached.
    EXPECT_FALSE(StoreRating::SpawnDetached({}));
    EXPECT_FALSE(StoreRating::SpawnDetached({"stackworks-no-such-program-anywhere"}));
    EXPECT_TRUE(StoreRating::SpawnDetached({"true"}));
}

}  // namespace
}  // namespace app
