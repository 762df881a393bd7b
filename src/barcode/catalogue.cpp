#include "barcode/catalogue.h"

#include "core/translation.h"

namespace pelvanto {

namespace {

const char* const kNames[kSymbologyCount] = {
    "Australia Post 4-State (Standard Customer Barcode)",
    "Australia Post 4-State (Customer Barcode 2)",
    nullptr,  // 2: translated
    "Code 39",
    "Code 39 Extended",
    "Code 93",
    "Code 93 Extended",
    "Code 128 A",
    "Code 128 B",
    "Code 128 C",
    "Code MSI Plessey",
    "Code PostNet(Zip,Zip+4,&DPBC)",
    "EAN-13|JAN-13",
    "EAN-8|JAN-8",
    "EAN/UCC 128A",
    "EAN/UCC 128B",
    "EAN/UCC 128C",
    "Industrial 2 of 5",
    "Interleaved 2 of 5, ITF",
    "Code 11",
    "KIX 4-State Customer Code",
    nullptr,  // 21: translated
    "Australia Post 4-State (Customer Barcode 3)",
    "Australia Post 4-State (Reply Paid Barcode)",
    nullptr,  // 24: translated
    "PZN Barcode(Pharma-Zentral-Nummer)",
    "SSCC-18 Barcode",
    "Royal Mail 4-State Customer Code",
    "OPC Barcode",
    "ITF-14",
    "UPC-A",
    "UPC-E",
    "UPC-E0",
    "UPC-E1",
    "UPC-Supp2",
    "UPC-Supp5",
    "EAN/UCC-14(SCC-14/DUN-14)",
    "Swiss PostParcel Barcode",
    "Singapore 4-State Postal Code",
    "Planet Barcode",
};

}  // namespace

std::string symbologyName(int32_t symbology) {
    if (symbology < 0 || symbology >= kSymbologyCount) return {};
    switch (symbology) {
        case 2: return translateText(7, 70, "LabTriPubTriInfo20", "Codabar(库德巴码)");
        case 21: return translateText(7, 70, "LabTriPubTriInfo21", "Matrix 25(矩阵25码)");
        case 24: return translateText(7, 70, "LabTriPubTriInfo22", "电子监管码");
        default: return kNames[symbology];
    }
}

std::vector<SymbologyListItem> symbologyListItems() {
    std::vector<SymbologyListItem> items;
    items.reserve(kSymbologyCount);
    for (int32_t code = 0; code < kSymbologyCount; ++code) items.push_back({symbologyName(code), code});
    return items;
}

}  // namespace pelvanto
