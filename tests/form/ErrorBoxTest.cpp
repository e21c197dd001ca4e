#include <gtest/gtest.h>

#include <stdexcept>

#include "form/ErrorBoxText.h"
#include "form/RunAtEdge.h"

namespace {

using turing::form::ErrorBoxText;
using turing::form::RunAtEdge;

TEST(ErrorBoxTextTest, PeriodAppendedOnlyAfterACharacterAboveThePeriod) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"I/O error 6", "I/O error 6."},
        {"Already ends.", "Already ends."},
        {"Closed (here)", "Closed (here)"},
        {"Trailing space ", "Trailing space "},
        {"Comma,", "Comma,"},
        {"Hyphen-", "Hyphen-"},
        {"Slash/", "Slash/."},
        {"\xCE\xF8\xE8\xE1\xEA\xE0", "\xCE\xF8\xE8\xE1\xEA\xE0."},  // a Cyrillic word in code page 1251
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(RunAtEdgeTest, WhateverTheHandlerThrowsBecomesTheErrorBoxText) {
    EXPECT_EQ(RunAtEdge([] { throw std::runtime_error("Invalid numeric input"); }), "Invalid numeric input.");
    EXPECT_EQ(RunAtEdge([] { throw std::bad_alloc(); }), ErrorBoxText(std::bad_alloc().what()));
    EXPECT_EQ(RunAtEdge([] { throw 42; }), "Unknown error.");
    // A failure with an empty message is still a failure.
    EXPECT_EQ(RunAtEdge([] { throw std::runtime_error(""); }), "");
}

TEST(RunAtEdgeTest, AHandlerThatReturnsLeavesNothingToShow) {
    int runs = 0;
    EXPECT_EQ(RunAtEdge([&] { ++runs; }), std::nullopt);
    EXPECT_EQ(runs, 1);
}

}  // namespace
