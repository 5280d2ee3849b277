// Keyless, reversible scrambling of stored texts into lowercase hexadecimal.
// Every program uses the same constants, so values move between them.
#pragma once

#include "platform/CString.h"

// Rotation modulus of the scrambler: never change it, stored data depends on it.
constexpr int kScrambleModulus = 7;
// Pairs written before a "\"\n\"" separator is inserted.
constexpr int kScrambleSeparatorInterval = 4000;

enum class ScrambleDirection { Scramble, Unscramble };

void ScrambleBytes(ScrambleDirection direction, const CString& input, CString& output);
void ScrambleText(const CString& plain, CString& scrambled);
void UnscrambleText(const CString& scrambled, CString& plain);
void ScrambleTextReversed(const CString& plain, CString& scrambled);
void UnscrambleTextReversed(const CString& scrambled, CString& plain);
