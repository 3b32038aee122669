// placeholder translation unit replaced below
