// Named ids of the Amazon Product Options dialog (348).
#pragma once

#define IDD_AMAZON_PRODUCT_OPTIONS 348
