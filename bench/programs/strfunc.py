n = 0
for i in range(1, @N@ + 1):
    s = "abc" + str(i) + "def"
    a = s[:3]
    b = s.find("d") + 1
    c = s.replace("b", "x")
    n = n + len(c) + b + len(a)
print(n)
