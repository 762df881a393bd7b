#include "barcode/check_service.h"

#include "barcode/code128.h"
#include "barcode/eanupc.h"
#include "barcode/gs1.h"
#include "barcode/other_encoders.h"
#include "barcode/pzn.h"
#include "barcode/two_of_five.h"

namespace pelvanto {

std::string computeCheckCharacter(int32_t symbology, const std::string& data) {
    std::string d = data;
    switch (symbology) {
        case 2: return computeCodabarCheck(d);
        case 3: return computeCode39Check(d);
        case 4: return computeCode39ExtendedCheck(d);
        case 5: return computeCode93Checks(d);
        case 6: return computeCode93ExtendedChecks(d);
        case 7: return computeCode128Check(d, 0);
        case 8: return computeCode128Check(d, 1);
        case 9:
        case 37: return computeCode128Check(d, 2);
        case 10: return computeMsiCheck(d, 0);
        case 11:
        case 39: return computePostNetCheck(d);
        case 12: return computeEan13CheckDigit(d);
        case 13:
        case 17:
        case 21:
        case 26:
        case 36:
        case 30: return computeMod10CheckDigit(d);
        case 18:
        case 29: {
            // The digit the bars carry: even data is completed with a leading
            // "0" before its digit is computed.
            std::string f = completeInterleavedData(d, true, false);
            return f.substr(f.size() - 1);
        }
        case 28: {
            std::string f = completeInterleavedData(d, true, true);
            return f.substr(f.size() - 1);
        }
        case 14: return computeGs1128Check(d, 0);
        case 15: return computeGs1128Check(d, 1);
        case 16: return computeGs1128Check(d, 2);
        case 19: return computeCode11Checks(d);
        case 25: return pznNumberText(d, true).substr(6);  // over the six digits the bars carry
        case 27:
        case 38: return computeRm4sccCheck(d);
        case 31: return computeUpcECheck(d);
        case 32: return computeUpcE0E1Check(d, '0');
        case 33: return computeUpcE0E1Check(d, '1');
        case 34: return computeUpc2Check(d);
        case 35: return computeUpc5Check(d);
        default: return {};  // 0, 1, 20, 22, 23, 24 and codes outside the catalogue
    }
}

}  // namespace pelvanto
